/*
 * Parses recipe text into a RecipeBook: voices made of layers, and clips with their own layers and
 * their notes placed in time. RecipeBook::Read hands each line to a Reader, where the first word
 * decides what the line does and the remembered voice, clip or section decides where its result
 * goes. Order therefore matters: a voice must come before the notes that play it, and a section
 * before the order that names it. Malformed words throw from the small parsers, and Read puts the
 * file and line in front of the message.
 */
#include "Recipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace
{
using Words = std::vector<std::string>;

[[noreturn]] void Fail(const std::string& what, const std::string& word)
{
    throw std::runtime_error(what + " \"" + word + "\"");
}

// Returns a reference into the map itself. Play stores the address of a voice found this way,
// which stays valid because std::map does not move its entries when others are added.
template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, const std::string& key, const char* what)
{
    const auto found = map.find(key);
    if (found == map.end())
        Fail(what, key);
    return found->second;
}

// Empty pieces between separators are kept, but a separator at the end adds none: "a||b" gives
// three pieces, "a|" one and an empty text none.
Words SplitAt(const std::string& text, char separator)
{
    Words pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, separator);)
        pieces.push_back(piece);
    return pieces;
}

// A word in double quotes may contain spaces, so a name such as "soft bell" counts as one word.
Words WordsOf(const std::string& text)
{
    Words words;
    std::istringstream stream(text);
    for (std::string word; stream >> std::quoted(word);)
        words.push_back(word);
    return words;
}

// The whole word must be used up, so "1.5s" fails instead of being read as 1.5.
float Number(const std::string& word)
{
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        Fail("no number:", word);
    return value;
}

// "200>800" glides from 200 to 800. Without an arrow, npos + 1 wraps to 0 and both ends read the
// whole word, so "440" becomes a steady sweep from 440 to 440.
Sweep SweepOf(const std::string& word)
{
    const size_t arrow = word.find('>');
    const Sweep sweep{Number(word.substr(0, arrow)), Number(word.substr(arrow + 1))};
    // Both ends must be above 0, because 0 means "not set" in a Sweep and Glide divides one end by
    // the other. The negation refuses NaN as well.
    if (!(sweep.from > 0 && sweep.to > 0))
        Fail("no frequency:", word);
    return sweep;
}

// The "name=value" words of a line. Whatever nobody asked for is a fault.
class Settings
{
public:
    // A repeated name keeps its last value. A word without '=' becomes both name and value.
    Settings(const Words& words, size_t first)
    {
        for (size_t i = first; i < words.size(); ++i)
        {
            const size_t equals = words[i].find('=');
            m_values[words[i].substr(0, equals)] = words[i].substr(equals + 1);
        }
    }

    // Extracting removes the entry, so what is left for Finish is what no Take asked for. If the
    // name is absent, the caller's default stays.
    void Take(const char* name, float& value)
    {
        if (const auto entry = m_values.extract(name))
            value = Number(entry.mapped());
    }
    void Take(const char* name, Sweep& value)
    {
        if (const auto entry = m_values.extract(name))
            value = SweepOf(entry.mapped());
    }
    // "2,3" sets the two values in turn; a single number without a comma sets both.
    void Take(const char* name, float& first, float& second)
    {
        if (const auto entry = m_values.extract(name))
        {
            const size_t comma = entry.mapped().find(',');
            first = Number(entry.mapped().substr(0, comma));
            second = Number(entry.mapped().substr(comma + 1));
        }
    }
    // Must follow the last Take, or settings that are still to be read would count as unknown.
    void Finish() const
    {
        if (!m_values.empty())
            Fail("unknown setting", m_values.begin()->first);
    }

private:
    std::map<std::string, std::string> m_values;
};

// Reads a letter and its sharp or flat as semitones above C, and leaves the rest of the word.
int TakePitchClass(std::string& word)
{
    // The position in the text is the number of semitones, with dots in the places of the sharps:
    // D is 2, F is 5, B is 11. An empty word or a dot would also be found there, hence the
    // separate checks.
    size_t semitones = std::string_view("C.D.EF.G.A.B").find(word.substr(0, 1));
    if (word.empty() || word[0] == '.' || semitones == word.npos)
        Fail("no note:", word);
    // For a one-letter word, word[1] is the terminating null, so no length check is needed.
    const int accidental = word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
    word.erase(0, accidental ? 2 : 1);
    return int(semitones) + accidental;
}

// A note such as "F#4", a beat "x", or a degree of the bar's chord from "1" to "12".
float Hertz(std::string word, std::string chord, float octave)
{
    static const std::map<std::string, int> Degrees{{"1", 0},  {"3", 4},   {"5", 7},  {"8", 12},
                                                    {"9", 14}, {"10", 16}, {"12", 19}};
    float semitones = 0;
    if (word == "x")
        return 440;
    if (std::isdigit(static_cast<unsigned char>(word[0])))
    {
        // Roots from G up fold down, so that an accompaniment stays in one register.
        const int root = TakePitchClass(chord), interval = Lookup(Degrees, word, "no degree:");
        // What TakePitchClass left of the chord tells minor from major, and minor lowers the
        // degrees 3 and 10. For degree 3 of "Am", the root 9 folds to -3, and -3 + 4 - 1 = 0,
        // which is C.
        semitones = float((root >= 7 ? root - 12 : root) + interval - (chord == "m" && interval % 12 == 4));
    }
    else
    {
        semitones = float(TakePitchClass(word));
        octave = Number(word);
    }
    // A is 9 semitones above C, so A4 gives exactly 440. C5 gives 440 * 2^(-9/12 + 1), about
    // 523.25.
    return 440 * std::exp2((semitones - 9) / 12 + octave - 4);
}

const std::map<std::string, Wave> Waves{{"sine", Wave::Sine},   {"triangle", Wave::Triangle},
                                        {"saw", Wave::Saw},     {"square", Wave::Square},
                                        {"noise", Wave::Noise}, {"string", Wave::String}};

Layer LayerOf(const Words& words)
{
    Layer layer;
    layer.wave = Lookup(Waves, words[0], "unknown word");
    size_t next = 1;
    if (layer.wave != Wave::Noise)
    {
        // Every wave but noise needs a pitch as its second word; at() throws if it is missing.
        const std::string& pitch = words.at(next++);
        // The flag also serves as the number of characters to skip. "x2>1" glides from twice the
        // note's frequency down to the note itself.
        layer.relative = pitch.starts_with('x');
        layer.pitch = SweepOf(pitch.substr(layer.relative));
    }
    Settings settings(words, next);
    settings.Take("for", layer.seconds);
    settings.Take("at", layer.at);
    settings.Take("gain", layer.gain);
    settings.Take("attack", layer.attack);
    settings.Take("release", layer.release);
    settings.Take("decay", layer.decay);
    settings.Take("low", layer.low);
    settings.Take("high", layer.high);
    settings.Take("band", layer.band);
    settings.Take("fm", layer.fmRatio, layer.fmDepth);
    settings.Take("vibrato", layer.vibratoRate, layer.vibratoDepth);
    settings.Take("tremolo", layer.tremoloRate);
    settings.Take("drive", layer.drive);
    settings.Take("repeat", layer.repeats, layer.repeatGap);
    settings.Finish();
    return layer;
}

// Some bars of a piece: a chord for each, and the notes played over them.
struct Section
{
    Words chords;
    // Their times count from the start of the section until Arrange shifts them.
    std::vector<Note> notes;
};

// Reads one file, line by line.
class Reader
{
public:
    explicit Reader(RecipeBook& book) : m_book(book) {}

    void ReadLine(const std::string& line)
    {
        const size_t colon = line.find(':');
        const Words words = WordsOf(line.substr(0, colon));
        // Only a first word that starts with '#' makes a comment, because notes such as F#4
        // contain the sign too.
        if (words.empty() || words[0].starts_with('#'))
            return;
        const std::string &verb = words[0], list = line.substr(colon + 1);
        // Naming a voice again adds layers to the existing one.
        if (verb == "voice")
            m_layers = &m_book.voices[words.at(1)];
        else if (verb == "sound" || verb == "music")
            BeginClip(words);
        else if (verb == "section")
            BeginSection(words, WordsOf(list));
        else if (verb == "play")
            Play(words, list);
        else if (verb == "order")
            Arrange(WordsOf(list));
        else if (m_layers)
            m_layers->push_back(LayerOf(words));
        else
            Fail("nothing has begun before", verb);
    }

private:
    // Without a clip the index wraps to the largest value, so at() throws instead of reading out
    // of range.
    Clip& CurrentClip() { return m_book.clips.at(m_book.clips.size() - 1); }

    // Sections belong to one clip and are dropped here, but the bar length carries over unless
    // "bar" is given. Adding a clip may move the earlier ones, so m_layers has to be pointed at
    // the new clip.
    void BeginClip(const Words& words)
    {
        Clip& clip = m_book.clips.emplace_back();
        clip.name = words.at(1);
        Settings settings(words, 2);
        settings.Take("room", clip.room);
        settings.Take("level", clip.level);
        settings.Take("bar", m_barSeconds);
        settings.Finish();
        m_layers = &clip.layers;
        m_sections.clear();
        m_section = nullptr;
    }

    // "section B like A" starts as a copy of A.
    void BeginSection(const Words& words, const Words& chords)
    {
        const bool copy = words.size() > 2 && words[2] == "like";
        Section section = copy ? Lookup(m_sections, words.at(3), "no section") : Section{chords, {}};
        m_section = &(m_sections[words.at(1)] = std::move(section));
    }

    void Play(const Words& words, const std::string& list)
    {
        Note note{&Lookup(m_book.voices, words.at(1), "no voice"), 0, 0.1f, 0, 1, 0};
        float octave = 4;
        Settings settings(words, 2);
        settings.Take("at", note.at);
        settings.Take("step", note.seconds);
        settings.Take("gain", note.gain);
        settings.Take("pan", note.pan);
        settings.Take("octave", octave);
        settings.Finish();
        // Outside a section the notes go straight into the clip, timed by "at" and "step", and
        // degrees are taken from a C chord. Inside one, the bars overwrite both times.
        if (!m_section)
        {
            AddNotes(CurrentClip().notes, note, WordsOf(list), "C", octave);
            return;
        }
        // The bars repeat until the section is full, and the steps of each share it evenly.
        const Words bars = SplitAt(list, '|');
        if (bars.empty() || m_section->chords.size() % bars.size() != 0)
            Fail("the bars do not fill the section for", words[1]);
        for (size_t bar = 0; bar < m_section->chords.size(); ++bar)
        {
            // With eight chords and two bars written, bar 5 plays the second one. At 2 seconds a
            // bar it starts at 10 seconds, and four steps last 0.5 seconds each.
            const Words steps = WordsOf(bars[bar % bars.size()]);
            note.at = float(bar) * m_barSeconds;
            note.seconds = m_barSeconds / float(steps.size());
            AddNotes(m_section->notes, note, steps, m_section->chords[bar], octave);
        }
    }

    // The copied note is a cursor that moves on by one step each time. With steps of 0.5 seconds,
    // "C4+E4 - ." sounds both notes for 1 second and then rests.
    void AddNotes(std::vector<Note>& notes, Note note, const Words& steps, const std::string& chord, float octave)
    {
        for (const std::string& step : steps)
        {
            if (step == "-")
            {
                // The count outlives the call, so a hold at the start of a bar lengthens the notes
                // of the bar before. The minimum keeps it within a list that has fewer notes.
                // After a rest the count is 0 and a hold does nothing.
                for (size_t held = std::min(m_sounding, notes.size()); held > 0; --held)
                    notes[notes.size() - held].seconds += note.seconds;
            }
            else
            {
                const Words together = step == "." ? Words{} : SplitAt(step, '+');
                m_sounding = together.size();
                for (const std::string& word : together)
                {
                    note.hertz = Hertz(word, chord, octave);
                    notes.push_back(note);
                }
            }
            note.at += note.seconds;
        }
    }

    // Copies each section's notes, shifted by the bars already placed, so one section may be named
    // several times. After four bars of 2 seconds, the next section starts at 8 seconds.
    void Arrange(const Words& names)
    {
        Clip& clip = CurrentClip();
        size_t bars = 0;
        for (const std::string& name : names)
        {
            const Section& section = Lookup(m_sections, name, "no section");
            for (Note note : section.notes)
            {
                note.at += float(bars) * m_barSeconds;
                clip.notes.push_back(note);
            }
            bars += section.chords.size();
        }
        // A length above 0 is what makes Render treat the clip as music.
        clip.loopSeconds = float(bars) * m_barSeconds;
    }

    RecipeBook& m_book;
    // Where layer lines go: the voice or clip begun last.
    std::vector<Layer>* m_layers = nullptr;
    std::map<std::string, Section> m_sections;
    // Null until the clip begins a section; Play then adds to the clip itself.
    Section* m_section = nullptr;
    float m_barSeconds = 2;
    // How many notes the last step began, which a hold lengthens.
    size_t m_sounding = 0;
};
}

void RecipeBook::Read(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream)
        Fail("cannot read", file.string());
    // A new reader for each file lets no section or bar length pass from one file to the next,
    // while voices and clips stay in the book.
    Reader reader(*this);
    int number = 0;
    for (std::string line; std::getline(stream, line);)
    {
        ++number;
        try
        {
            reader.ReadLine(line);
        }
        catch (const std::exception& error)
        {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}
