// Our compositor against the system's compositing library (pixman), command for command, over the full fight's
// frames: the same redrawn boxes, warm and after the window loop's sleep, by kind of command, and how far the two
// drawings differ. The game draws with whichever is faster for each kind: this shows which that is.

#include "drive/Driver.h"
#include "engine/draw/Compositor.h"
#include "engine/draw/Screen.h"
#include "support/FrameHash.h"
#include "support/FullFight.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <pixman.h>
#include <thread>

namespace
{
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The kinds of command, as the compositor tells them apart: pictures copied at their own size, a one-column picture
// stretched (a gradient), and sampled pictures, upright and scaled or turned.
enum Kind
{
    Copied,
    Column,
    Upright,
    Turned,
    Kinds
};
constexpr const char* KindNames[Kinds] = {"copied", "column", "upright", "turned"};

Kind KindOf(const DrawCommand& command)
{
    if (command.snapped && command.place.a == 1 && command.place.d == 1)
        return Copied;
    if (command.snapped && command.source.w == 1 && !command.paint.additive)
        return Column;
    const Affine back = command.place.Inverse();
    return back.b == 0 && back.c == 0 ? Upright : Turned;
}

// A paint's weights, each 256 for one, as the compositor takes them.
struct Weights
{
    uint32_t a, r, g, b, flash;

    explicit Weights(const Paint& paint)
        : a(uint32_t(paint.tint.a * 256)), r(uint32_t(paint.tint.r * float(a))), g(uint32_t(paint.tint.g * float(a))),
          b(uint32_t(paint.tint.b * float(a))), flash(uint32_t(paint.flash * 256))
    {
    }
    bool Plain() const { return (r & g & b) == 256 && flash == 0; }
    bool Faded() const { return r == a && g == a && b == a && flash == 0; }
};

uint16_t Wide(uint32_t weight)
{
    return uint16_t(std::min<uint32_t>(weight * 256, 65535));
}

// A mask of one colour, each channel a weight.
struct Solid
{
    pixman_image_t* image;

    Solid(uint32_t a, uint32_t r, uint32_t g, uint32_t b, bool perChannel)
    {
        const pixman_color_t color{Wide(r), Wide(g), Wide(b), Wide(a)};
        image = pixman_image_create_solid_fill(&color);
        pixman_image_set_component_alpha(image, perChannel);
    }
    ~Solid() { pixman_image_unref(image); }
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;
};

pixman_transform_t Transform(const Affine& m, float shiftX, float shiftY)
{
    pixman_transform_t transform;
    const double rows[2][3] = {{m.a, m.c, m.tx - shiftX}, {m.b, m.d, m.ty - shiftY}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            transform.matrix[row][column] = pixman_double_to_fixed(rows[row][column]);
    transform.matrix[2][0] = transform.matrix[2][1] = 0;
    transform.matrix[2][2] = pixman_fixed_1;
    return transform;
}

// Draws what Compositor::Draw draws, each command through the library and whole within the box, whatever later ones
// hide: a picture is an image over its pixels, the command's inverse placement its transform, filtered bilinearly
// with nothing beyond its edges (a slice of a picture goes on as its edge, a stretched column is read row for row), and
// clipped to the box and the command's bounds. A plain picture is laid over, a faded one through a mask of its
// opacity, an additive one added; a tint (and a flash) is worked out in a scratch image and laid from there.
class Pixman
{
public:
    explicit Pixman(Image& frame)
        : m_frame(frame), m_target(pixman_image_create_bits(PIXMAN_a8r8g8b8, frame.Width(), frame.Height(),
                                                            frame.Row(0), frame.Stride() * 4))
    {
    }
    ~Pixman()
    {
        for (auto& [image, source] : m_sources)
            for (pixman_image_t* each : {source.copied, source.sampled})
                pixman_image_unref(each);
        for (auto& [key, image] : m_parts)
            pixman_image_unref(image);
        pixman_image_unref(m_target);
    }
    Pixman(const Pixman&) = delete;
    Pixman& operator=(const Pixman&) = delete;

    // Makes the library's images of the pictures that the commands draw, apart from what is timed.
    void Prepare(const std::vector<DrawCommand>& commands)
    {
        for (const DrawCommand& command : commands)
        {
            const Image& image = *command.image;
            auto [at, added] = m_sources.try_emplace(&image);
            if (added)
            {
                const uint32_t* pixels = nullptr;
                if (image.Packed())
                {
                    at->second.unpacked.resize(size_t(image.Stride()) * size_t(image.Height() + 2));
                    image.WriteTo(at->second.unpacked.data());
                    pixels = at->second.unpacked.data() + image.Stride() + 1;
                }
                else
                    pixels = image.Row(0);
                for (pixman_image_t** each : {&at->second.copied, &at->second.sampled})
                    *each = pixman_image_create_bits(PIXMAN_a8r8g8b8, image.Width(), image.Height(),
                                                     const_cast<uint32_t*>(pixels), image.Stride() * 4);
                pixman_image_set_filter(at->second.sampled, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            }
            const Kind kind = KindOf(command);
            if (kind == Column || (kind != Copied && PartOf(command)))
            {
                const int x = int(command.source.x), y = int(command.source.y),
                          w = kind == Column ? 1 : int(command.source.w), h = int(command.source.h);
                auto [part, made] = m_parts.try_emplace(Key(&image, x, y, w, h), nullptr);
                if (made)
                {
                    part->second = pixman_image_create_bits(
                        PIXMAN_a8r8g8b8, w, h, const_cast<uint32_t*>(Pixels(image)) + y * image.Stride() + x,
                        image.Stride() * 4);
                    // A slice of a picture goes on into what lies beside it, as its edge.
                    pixman_image_set_repeat(part->second, PIXMAN_REPEAT_PAD);
                    pixman_image_set_filter(
                        part->second, kind == Column ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
                }
            }
        }
    }

    // The same as Compositor::Draw(commands, the frame, area), for prepared commands.
    void Draw(const std::vector<DrawCommand>& commands, const Rect& area)
    {
        const int left = int(area.x), top = int(area.y), right = int(area.x + area.w), bottom = int(area.y + area.h);
        pixman_fill(m_frame.Row(0), m_frame.Stride(), 32, left, top, right - left, bottom - top, 0xff0b0818);
        for (const DrawCommand& command : commands)
        {
            const int x = std::max(left, int(command.bounds.x)), y = std::max(top, int(command.bounds.y)),
                      w = std::min(right, int(command.bounds.x + command.bounds.w)) - x,
                      h = std::min(bottom, int(command.bounds.y + command.bounds.h)) - y;
            if (w > 0 && h > 0)
                Lay(command, x, y, w, h);
        }
    }

    // How many commands had a flash, which takes three more steps.
    int64_t flashes = 0;

private:
    struct Source
    {
        pixman_image_t *copied = nullptr, *sampled = nullptr;
        std::vector<uint32_t> unpacked;
    };

    static bool PartOf(const DrawCommand& command)
    {
        return command.source.w < float(command.image->Width()) || command.source.h < float(command.image->Height());
    }

    const uint32_t* Pixels(const Image& image) const
    {
        const Source& source = m_sources.at(&image);
        return image.Packed() ? source.unpacked.data() + image.Stride() + 1 : image.Row(0);
    }

    // The command's picture, ready to be read from frame pixel (x, y) at the library's (sourceX, sourceY).
    pixman_image_t* SourceOf(const DrawCommand& command, int x, int y, int& sourceX, int& sourceY)
    {
        const Kind kind = KindOf(command);
        const Source& source = m_sources.at(command.image.get());
        if (kind == Copied)
        {
            sourceX = x - int(command.place.tx), sourceY = y - int(command.place.ty);
            return source.copied;
        }
        sourceX = x, sourceY = y;
        if (kind == Column)
        {
            pixman_image_t* image = m_parts.at(
                Key(command.image.get(), int(command.source.x), int(command.source.y), 1, int(command.source.h)));
            const pixman_transform_t transform =
                Transform({0, 0, 0, 1 / command.place.d, 0, -command.place.ty / command.place.d}, 0, command.source.y);
            pixman_image_set_transform(image, &transform);
            return image;
        }
        const Affine back = command.place.Inverse();
        if (PartOf(command))
        {
            pixman_image_t* image = m_parts.at(Key(command.image.get(), int(command.source.x), int(command.source.y),
                                                   int(command.source.w), int(command.source.h)));
            const pixman_transform_t transform = Transform(back, command.source.x, command.source.y);
            pixman_image_set_transform(image, &transform);
            return image;
        }
        const pixman_transform_t transform = Transform(back, 0, 0);
        pixman_image_set_transform(source.sampled, &transform);
        return source.sampled;
    }

    void Lay(const DrawCommand& command, int x, int y, int w, int h)
    {
        int sourceX, sourceY;
        pixman_image_t* source = SourceOf(command, x, y, sourceX, sourceY);
        const Weights weights(command.paint);
        const pixman_op_t op = command.paint.additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        if (weights.Plain())
        {
            pixman_image_composite32(op, source, nullptr, m_target, sourceX, sourceY, 0, 0, x, y, w, h);
            return;
        }
        if (weights.Faded())
        {
            const Solid fade(weights.a, weights.a, weights.a, weights.a, false);
            pixman_image_composite32(op, source, fade.image, m_target, sourceX, sourceY, 0, 0, x, y, w, h);
            return;
        }
        // Each channel times its weight, the opacity too: a mask of each channel's own.
        m_scratch.resize(size_t(w) * size_t(h) * 3);
        pixman_image_t* tinted = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, m_scratch.data(), w * 4);
        {
            const Solid tint(weights.a, weights.r, weights.g, weights.b, true);
            pixman_image_composite32(PIXMAN_OP_SRC, source, tint.image, tinted, sourceX, sourceY, 0, 0, 0, 0, w, h);
        }
        if (weights.flash)
        {
            // Mixed with its white silhouette: (1 - flash) of the tinted pixels, and flash of the silhouette.
            ++flashes;
            pixman_image_t* white = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, m_scratch.data() + w * h, w * 4);
            pixman_image_t* mixed =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, m_scratch.data() + 2 * w * h, w * 4);
            const Solid silhouette(256, 256, 256, 256, false), rest(256 - weights.flash, 0, 0, 0, false),
                flash(weights.flash, 0, 0, 0, false);
            pixman_image_composite32(PIXMAN_OP_SRC, silhouette.image, tinted, white, 0, 0, 0, 0, 0, 0, w, h);
            pixman_image_composite32(PIXMAN_OP_SRC, tinted, rest.image, mixed, 0, 0, 0, 0, 0, 0, w, h);
            pixman_image_composite32(PIXMAN_OP_ADD, white, flash.image, mixed, 0, 0, 0, 0, 0, 0, w, h);
            pixman_image_composite32(op, mixed, nullptr, m_target, 0, 0, 0, 0, x, y, w, h);
            pixman_image_unref(white);
            pixman_image_unref(mixed);
        }
        else
            pixman_image_composite32(op, tinted, nullptr, m_target, 0, 0, 0, 0, x, y, w, h);
        pixman_image_unref(tinted);
    }

    Image& m_frame;
    pixman_image_t* m_target;
    std::map<const Image*, Source> m_sources;
    std::map<std::array<intptr_t, 5>, pixman_image_t*> m_parts;
    std::vector<uint32_t> m_scratch;

    std::array<intptr_t, 5> Key(const Image* image, int x, int y, int w, int h) const
    {
        return {intptr_t(image), x, y, w, h};
    }
};

struct Frame
{
    std::vector<DrawCommand> commands;
    std::vector<Rect> damage;
};

// The full fight's last frames, each with the boxes that it redraws over the one before, kept as FightFrames keeps
// them.
std::vector<Frame> KeptFrames(Driver& driver, Image& frame)
{
    constexpr int Frames = 300, Kept = 60;
    std::vector<Frame> kept;
    std::vector<DrawCommand> shown, next;
    int frames = 0;
    driver.timeStep = [&](const std::function<void()>& step) {
        step();
        Screen::Record(next);
        const std::vector<Rect> damage =
            shown.empty() ? std::vector{Rect{0, 0, 1280, 720}} : Compositor::Damage(shown, next);
        Compositor::Draw(next, {frame.Row(0), frame.Stride()}, damage);
        if (++frames > Frames - Kept)
            kept.push_back({next, damage});
        shown.swap(next);
    };
    driver.Wait(double(Frames) / 30);
    driver.timeStep = nullptr;
    return kept;
}

void CompositeAgainstPixman(benchmark::State& state)
{
    Driver driver({});
    driver.Run(FullFight);
    driver.Wait(3);
    Image frame(1280, 720), theirs(1280, 720);
    std::vector<Frame> kept;
    for (auto _ : state)
        kept = KeptFrames(driver, frame);
    // The sets drawn: the whole frame, none of it (the clear alone, taken from each kind's time), and each kind alone.
    constexpr int All = Kinds, None = Kinds + 1, Sets = Kinds + 2;
    std::vector<std::vector<std::vector<DrawCommand>>> sets(Sets, std::vector<std::vector<DrawCommand>>(kept.size()));
    Pixman pixman(frame), other(theirs);
    // Of each kind, the commands, those tinted, and the pixels that the library composites: their bounds within the
    // boxes.
    double commands[Kinds] = {}, tinted[Kinds] = {}, pixels[Kinds] = {};
    for (size_t f = 0; f < kept.size(); ++f)
    {
        pixman.Prepare(kept[f].commands);
        other.Prepare(kept[f].commands);
        sets[All][f] = kept[f].commands;
        for (const DrawCommand& command : kept[f].commands)
        {
            const Kind kind = KindOf(command);
            sets[kind][f].push_back(command);
            ++commands[kind];
            tinted[kind] += !Weights(command.paint).Plain() && !Weights(command.paint).Faded();
            for (const Rect& box : kept[f].damage)
                if (const Rect part = box.Intersection(command.bounds); !part.Empty())
                    pixels[kind] += double(part.w * part.h);
        }
    }
    const auto ours = [&](int set, size_t f) {
        Compositor::Draw(sets[set][f], {frame.Row(0), frame.Stride()}, kept[f].damage);
    };
    const auto library = [&](int set, size_t f) {
        for (const Rect& box : kept[f].damage)
            pixman.Draw(sets[set][f], box);
    };
    // The quickest of several passes over the kept frames, drawn back to back, the two alternately.
    constexpr int Passes = 9;
    std::vector<std::array<double, 2>> warm(Sets, {INFINITY, INFINITY});
    for (int pass = 0; pass < Passes; ++pass)
        for (int set = 0; set < Sets; ++set)
            for (int which = 0; which < 2; ++which)
            {
                const double start = Now();
                for (size_t f = 0; f < kept.size(); ++f)
                    which == 0 ? ours(set, f) : library(set, f);
                warm[size_t(set)][size_t(which)] =
                    std::min(warm[size_t(set)][size_t(which)], (Now() - start) / double(kept.size()));
            }
    // Each frame after the window loop's sleep, as it is drawn in a window: the median.
    std::vector<std::array<std::vector<double>, 2>> paced(Sets);
    for (size_t f = 0; f < kept.size(); ++f)
        for (int set = 0; set < Sets; ++set)
            for (int which = 0; which < 2; ++which)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(33));
                const double start = Now();
                which == 0 ? ours(set, f) : library(set, f);
                paced[size_t(set)][size_t(which)].push_back(Now() - start);
            }
    const auto median = [](std::vector<double> times) {
        std::ranges::nth_element(times, times.begin() + ptrdiff_t(times.size() / 2));
        return times[times.size() / 2];
    };
    // What each draws differently, every kept frame drawn whole by both.
    const auto compare = [&](int set, const std::string& name) {
        int most = 0;
        double differing = 0;
        for (size_t f = 0; f < kept.size(); ++f)
        {
            Compositor::Draw(sets[set][f], {frame.Row(0), frame.Stride()}, {0, 0, 1280, 720});
            other.Draw(sets[set][f], {0, 0, 1280, 720});
            for (int y = 0; y < 720; ++y)
                for (int x = 0; x < 1280; ++x)
                {
                    const uint32_t a = frame.Row(y)[x], b = theirs.Row(y)[x];
                    differing += a != b;
                    for (int shift = 0; shift < 32; shift += 8)
                        most = std::max(most, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
                }
        }
        state.counters[name + "_most_apart"] = most;
        state.counters[name + "_differ_percent"] = 100 * differing / (double(kept.size()) * 1280 * 720);
        return most;
    };
    const double frames = double(kept.size());
    constexpr int MostApart = 16;
    for (int set = 0; set < Sets; ++set)
    {
        if (set == None)
            continue;
        const std::string name = set == All ? "all" : KindNames[set];
        // A kind's own time is what it adds to the clear of the boxes.
        const double clear = set == All ? 0 : 1, us = 1e6;
        state.counters[name + "_ours_us"] = (warm[size_t(set)][0] - clear * warm[None][0]) * us;
        state.counters[name + "_pixman_us"] = (warm[size_t(set)][1] - clear * warm[None][1]) * us;
        state.counters[name + "_paced_ours_us"] = (median(paced[size_t(set)][0]) - clear * median(paced[None][0])) * us;
        state.counters[name + "_paced_pixman_us"] =
            (median(paced[size_t(set)][1]) - clear * median(paced[None][1])) * us;
        if (set != All)
        {
            state.counters[name + "_a_frame"] = commands[set] / frames;
            state.counters[name + "_tinted_a_frame"] = tinted[set] / frames;
            state.counters[name + "_kilopixels_a_frame"] = pixels[set] / frames / 1000;
        }
        // Both filter the same way, within the rounding of their weights: more than that is a fault in one of them,
        // as a picture sampled half a pixel off or a blend that drops a channel.
        if (const int most = compare(set, name); most > MostApart)
            state.SkipWithError((name + " pixels differ by " + std::to_string(most) + " from the library's").c_str());
    }
    state.counters["clear_ours_us"] = warm[None][0] * 1e6;
    state.counters["clear_pixman_us"] = warm[None][1] * 1e6;
    // Each is drawn twice over: in the whole frame and with its kind.
    state.counters["flashed_a_frame"] = double(other.flashes) / 2 / frames;
    // The kept frames drawn whole by ours, hashed as FightFrames hashes them: the same frames when the labels agree.
    uint32_t hash = FrameHashStart;
    for (const Frame& each : kept)
    {
        Compositor::Draw(each.commands, {frame.Row(0), frame.Stride()}, {0, 0, 1280, 720});
        hash = FrameHash(frame, hash);
    }
    char label[32];
    std::snprintf(label, sizeof label, "frames %08x", hash);
    state.SetLabel(label);
}
BENCHMARK(CompositeAgainstPixman)->Iterations(1)->Unit(benchmark::kMillisecond);
}
