#include "engine/draw/Art.h"

#include "engine/core/Assets.h"
#include "engine/core/Checks.h"
#include "engine/core/Format.h"
#include "engine/core/SideBySide.h"
#include "engine/core/Strings.h"
#include "engine/draw/SvgQueue.h"
#include "engine/xml/XmlRecords.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <fmt/format.h>
#include <map>
#include <mutex>

namespace
{
using Element = XmlElement;
using Text = std::string_view;
using Palette = std::map<std::string, Color, std::less<>>;
using Sources = std::map<std::string, std::function<std::string(Text)>, std::less<>>;

constexpr Color Ink = Color::Hex(0x1d1630);

template <class... Args>
[[noreturn]] void Refuse(Text pattern, const Args&... args)
{
    throw std::runtime_error(Format(pattern, args...));
}

Sources& TheSources()
{
    static Sources sources;
    return sources;
}

// The SVG that a source wrote, parsed where it lies.
struct Parsed
{
    std::string text;
    XmlRecords xml;

    XmlRecords::Result Parse(std::string from)
    {
        text = std::move(from);
        return xml.Parse(text);
    }
};

// Every picture and palette of the art folder, by name. A symbol of a sheet is drawn with the sheet's shared
// definitions, so each file stays whole, as records that hold their own strings.
struct Catalogue
{
    struct Entry
    {
        Element element;
        std::string file;
    };

    std::deque<XmlRecords> documents;
    std::map<std::string, Entry, std::less<>> pictures;
    Element palettes;

    Catalogue()
    {
        // The files are read and parsed side by side, then taken in their order, so that the first fault is the one
        // named.
        std::vector<std::filesystem::path> paths = Assets::Files("art", ".svg");
        paths.insert(paths.begin(), Assets::Folder() / "art/Palettes.xml");
        std::vector<XmlRecords::Result> results(paths.size());
        documents.resize(paths.size());
        const std::vector<std::exception_ptr> faults = SideBySide(paths.size(), 4, [&](size_t i) {
            std::string text = ReadFile(paths[i]);
            if ((results[i] = documents[i].Parse(text)))
                documents[i].KeepStrings();
        });
        for (size_t i = 0; i < paths.size(); ++i)
        {
            if (faults[i])
                std::rethrow_exception(faults[i]);
            if (!results[i])
                Refuse("{0}, byte {1}: {2}", paths[i].string(), results[i].offset, results[i].error);
            const Element root = documents[i].Root();
            if (i == 0)
            {
                palettes = root;
                continue;
            }
            const std::string file = paths[i].lexically_relative(Assets::Folder());
            if (root.Find("viewBox"))
                Add(paths[i].stem(), {root, file});
            for (const Element child : root.ChildNodes())
                if (Text(child.Name()) == "symbol" || Text(child.Name()) == "alias")
                    Add(child.Find("id").Value(), {child, file});
        }
    }

    void Add(const std::string& name, const Entry& entry)
    {
        if (const auto [other, added] = pictures.emplace(name, entry); !added)
            Refuse("{0}: the picture \"{1}\" is also in {2}", entry.file, name, other->second.file);
    }
};

const Catalogue& TheCatalogue()
{
    static const Catalogue catalogue;
    return catalogue;
}

Color Shade(Color color, Text shade)
{
    if (shade == "light")
        return color.Mixed(Color::Hex(0xfffbea, color.a), 0.38f);
    if (shade == "dark")
        return color.Mixed(Color::Hex(0x24143f, color.a), 0.36f);
    if (!shade.empty())
        Refuse("\"{0}\" is no shade", shade);
    return color;
}

// "main", "main.dark", "ink" or "7a4a2a.light".
Color ColorOf(Text token, const Palette& palette)
{
    const size_t dot = std::min(token.find('.'), token.size());
    const Text name = token.substr(0, dot);
    const auto entry = palette.find(name);
    const auto color = entry != palette.end() ? entry->second : name == "ink" ? Ink : Color::FromText(name);
    if (!color)
        Refuse("the palette has no colour \"{0}\"", name);
    return Shade(*color, token.substr(std::min(dot + 1, token.size())));
}

std::string HexOf(Color color)
{
    color.a = 1;
    return fmt::format("#{:06x}", Premultiplied(color) & 0xffffff);
}

// Reads "main=ff0000:gold:trim=$main.dark" over the palette; "$" names a colour of `outer`.
void ApplyPalette(Text text, Palette& palette, const Palette& outer)
{
    for (const Text piece : Split(text, ':'))
        if (const size_t equals = piece.find('='); equals != piece.npos)
            palette[std::string(piece.substr(0, equals))] =
                ColorOf(piece.substr(equals + 1 + (piece.substr(equals + 1).starts_with('$'))), outer);
        else if (const Element named = TheCatalogue().palettes.Child(piece))
            for (const XmlRecord::Attribute& entry : named.Attributes())
                palette[entry.name] = ColorOf(entry.value, outer);
        else if (!piece.empty())
            Refuse("there is no palette \"{0}\"", piece);
}

// A name, resolved to its drawing and colours.
struct Picture
{
    // What a source wrote, for a picture that is not in the art folder.
    std::shared_ptr<const Parsed> made;
    Element element;
    Palette palette;
    Rect viewBox;
};

// Every icon is drawn on the same square, in the same colours unless it is given others: those of the drawing below.
constexpr Rect IconBox{0, 0, 64, 64};
constexpr Text IconPalette = "white";

std::filesystem::path IconFile(Text name)
{
    const auto file = Assets::Folder() / "icons" / (std::string(name) + ".path");
    if (name.find_first_of("/.") != name.npos || !std::filesystem::exists(file))
        Refuse("there is no icon \"{0}\"", name);
    return file;
}

// An icon's path, read from its file once: each size of an icon that is rasterised asks for it again, and reading
// the file each time would go to the disk in the middle of a frame whenever the system had dropped its page cache.
const std::string& IconPath(Text name)
{
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> paths;
    const std::lock_guard lock(mutex);
    if (const auto found = paths.find(name); found != paths.end())
        return found->second;
    return paths[std::string(name)] = ReadFile(IconFile(name));
}

std::string IconSvg(Text name)
{
    return Format(
        R"x(<svg viewBox="0 0 64 64" palette="white"><linearGradient id="icon" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="$light"/><stop offset="1" stop-color="$main"/></linearGradient>
<g transform="translate(2 2) scale(0.1172)"><path d="{0}" fill="$ink" stroke="$ink" stroke-width="40" stroke-linejoin="round"/>
<path d="{0}" fill="url(#icon)"/></g></svg>)x",
        IconPath(name));
}

// The box of "icon:NAME:COLOURS", once its file and colours are found good; none for a name of another kind. Naming
// an icon so needs neither its path, which is long, read nor its drawing parsed, which rasterising it does.
std::optional<Rect> CheckedIcon(Text name)
{
    const size_t colon = std::min(name.find(':'), name.size());
    if (name.substr(0, colon) != "icon")
        return std::nullopt;
    const Text rest = name.substr(std::min(colon + 1, name.size()));
    const size_t next = std::min(rest.find(':'), rest.size());
    IconFile(rest.substr(0, next));
    Palette palette;
    ApplyPalette(IconPalette, palette, palette);
    ApplyPalette(rest.substr(std::min(next + 1, rest.size())), palette, {});
    return IconBox;
}

Picture Resolve(Text name, const Palette& inherited, int depth)
{
    if (depth > 16)
        Refuse("the picture \"{0}\" uses itself", name);
    const auto take = [](Text& text) {
        const size_t colon = std::min(text.find(':'), text.size());
        return std::exchange(text, text.substr(std::min(colon + 1, text.size()))).substr(0, colon);
    };
    Text colors = name;
    const Text base = take(colors);
    Picture picture;
    const auto source = TheSources().find(base);
    if (base == "icon" || source != TheSources().end())
    {
        std::string svg = base == "icon" ? IconSvg(take(colors)) : source->second(std::exchange(colors, {}));
        auto made = std::make_shared<Parsed>();
        if (const auto parsed = made->Parse(std::move(svg)); !parsed)
            Refuse("the picture \"{0}\": {1}", name, parsed.error);
        picture.element = made->xml.Root();
        picture.made = std::move(made);
    }
    else if (const auto entry = TheCatalogue().pictures.find(base); entry != TheCatalogue().pictures.end())
        picture.element = entry->second.element;
    else
        Refuse("there is no picture \"{0}\"", name);

    if (Text(picture.element.Name()) == "alias")
        picture = Resolve(picture.element.Find("to").Value(), inherited, depth + 1);
    else
    {
        const auto box = Words(picture.element.Find("viewBox").Value());
        const auto number = [&](size_t i) { return box.size() == 4 ? Parse<float>(box[i]).value_or(0) : 0; };
        picture.viewBox = {number(0), number(1), number(2), number(3)};
        if (picture.viewBox.Empty())
            Refuse("the picture \"{0}\" has no viewBox", name);
        ApplyPalette(picture.element.Find("palette").Value(), picture.palette, picture.palette);
        for (const auto& [key, color] : inherited)
            picture.palette[key] = color;
    }
    ApplyPalette(colors, picture.palette, inherited);
    // An icon given only its main colour still gets a top that suits it.
    if (base == "icon" && colors.find("main=") != colors.npos && colors.find("light=") == colors.npos)
        picture.palette["light"] = picture.palette["main"].Mixed({}, 0.7f);
    return picture;
}

// Writes a picture out as the plain SVG that the reader knows: colours filled in and uses drawn in place.
class SvgWriter
{
public:
    // The content of an <svg> of that size.
    std::string Write(const Picture& picture, int width, int height)
    {
        const Rect& box = picture.viewBox;
        m_body = fmt::format("<g transform=\"scale({:f} {:f}) translate({:f} {:f})\">", float(width) / box.w,
                             float(height) / box.h, -box.x, -box.y);
        WritePicture(picture, 0);
        return m_gradients + m_body + "</g>";
    }

private:
    void WritePicture(const Picture& picture, int depth)
    {
        const std::string suffix = "_" + std::to_string(++m_uses);
        // A sheet's <defs> serve all of its symbols.
        if (Text(picture.element.Name()) == "symbol")
            for (const Element shared : picture.element.Parent().ChildNodes())
                if (Text(shared.Name()) == "defs")
                    WriteElement(shared, picture.palette, suffix, depth);
        WriteElement(picture.element, picture.palette, suffix, depth, true);
    }

    void WriteElement(Element element, const Palette& palette, const std::string& suffix, int depth, bool root = false)
    {
        const bool use = Text(element.Name()) == "use";
        const std::string tag = root || use ? "g" : element.Name();
        // A text between elements has no name.
        if (tag.empty() || tag == "symbol" || tag == "alias")
            return;
        m_body += "<" + tag;
        for (const XmlRecord::Attribute& attribute : element.Attributes())
        {
            const Text name = attribute.name;
            m_body.append(" ").append(name).append("=\"");
            m_body += name == "id"                          ? attribute.value + suffix
                      : name == "href" || name == "palette" ? ""
                                                            : ValueOf(attribute.value, palette, suffix);
            m_body += '"';
        }
        // The reader pops its style for a shape at the start tag, and for a group only at the end tag.
        const bool closed = tag != "g" && !element.FirstChild();
        m_body += closed ? "/>" : ">";
        if (use)
            WriteUse(element, palette, depth);
        for (const Element child : element.ChildNodes())
            WriteElement(child, palette, suffix, depth);
        m_body += closed ? "" : "</" + tag + ">";
    }

    void WriteUse(Element use, const Palette& palette, int depth)
    {
        Text name = use.Find("href").Value();
        name.remove_prefix(name.starts_with('#'));
        const Picture used = Resolve(name, palette, depth + 1);
        Vec2 at{use.Find("x").AsFloat(), use.Find("y").AsFloat()};
        float scale = 1;
        if (const auto width = use.Find("width"))
        {
            const Vec2 size{width.AsFloat(), use.Find("height").AsFloat(width.AsFloat())};
            scale = std::min(size.x / used.viewBox.w, size.y / used.viewBox.h);
            at += size / 2 - used.viewBox.Centre() * scale;
        }
        m_body += fmt::format("<g transform=\"translate({:f} {:f}) scale({:f})\">", at.x, at.y, scale);
        WritePicture(used, depth + 1);
        m_body += "</g>";
    }

    std::string ValueOf(Text value, const Palette& palette, const std::string& suffix)
    {
        if (value.starts_with("url(#"))
            return std::string(value.substr(0, value.size() - 1)) + suffix + ")";
        if (!value.starts_with('$'))
            return std::string(value);
        if (!value.ends_with(".fill"))
            return HexOf(ColorOf(value.substr(1), palette));
        const Color color = ColorOf(value.substr(1, value.size() - 6), palette);
        const std::string id = "fill" + HexOf(color).substr(1);
        if (m_gradients.find(id) == m_gradients.npos)
            m_gradients += fmt::format(
                R"(<linearGradient id="{}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{}"/>)"
                R"(<stop offset="0.5" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)",
                id, HexOf(Shade(color, "light")), HexOf(color), HexOf(color.Mixed(Shade(color, "dark"), 0.7f)));
        return "url(#" + id + ")";
    }

    std::string m_body, m_gradients;
    int m_uses = 0;
};

void CheckPictures(Checks::Faults& faults)
{
    for (const auto& [name, entry] : TheCatalogue().pictures)
        try
        {
            SvgQueue::Add(SvgWriter().Write(Resolve(name, {}, 0), 8, 8), 8, 8);
            SvgQueue::Finish();
        }
        catch (const std::exception& error)
        {
            faults.push_back(Format("{0}, picture {1}: {2}", entry.file, name, error.what()));
        }
}
REGISTER_CHECK(CheckPictures);
}

const Art& Art::Named(std::string_view name)
{
    static std::map<std::string, Art, std::less<>> known;
    if (const auto found = known.find(name); found != known.end())
        return found->second;
    if (const auto icon = CheckedIcon(name))
    {
        Art& art = known[std::string(name)];
        art.m_name = name;
        art.m_viewBox = *icon;
        return art;
    }
    const Picture picture = Resolve(name, {}, 0);
    Art& art = known[std::string(name)];
    art.m_name = name;
    art.m_viewBox = picture.viewBox;
    art.m_slice = picture.element.Find("slice").AsFloat();
    return art;
}

void Art::Prepare()
{
    TheCatalogue();
}

bool Art::Exists(std::string_view name)
{
    try
    {
        Named(name);
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}

bool Art::AddSource(std::string prefix, std::function<std::string(std::string_view)> source)
{
    return TheSources().emplace(std::move(prefix), std::move(source)).second;
}

std::shared_ptr<Image> Art::Rasterised(int width, int height, int firstRow, int endRow, bool packed) const
{
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    firstRow = std::clamp(firstRow, 0, height - 1);
    endRow = std::clamp(endRow, firstRow + 1, height);
    const bool part = firstRow > 0 || endRow < height;
    const ImageCache::Key key{
        reinterpret_cast<uintptr_t>(this), width, height, part ? firstRow : 0, part ? endRow : 0, packed};
    // The maker takes one reference, which a std::function holds without allocating: this is asked for very often.
    const struct
    {
        const Art& art;
        int width, height, firstRow, endRow;
        bool packed;
    } asked{*this, width, height, firstRow, endRow, packed};
    return ImageCache::Get(key, [&asked] {
        try
        {
            return SvgQueue::Add(SvgWriter().Write(Resolve(asked.art.m_name, {}, 0), asked.width, asked.height),
                                 asked.width, asked.height, asked.firstRow, asked.endRow, asked.packed);
        }
        catch (const std::runtime_error& error)
        {
            Refuse("picture {0}: {1}", asked.art.m_name, error.what());
        }
    });
}
