/*
 * Edits one line of text and joins Korean letters into syllables as they are typed. Committed
 * characters are in `m_text`, with `m_caret` an index into it, while a syllable that the system's
 * input method is still building stays apart in `m_composition` and is only merged for showing and
 * reading. Typed text goes through Insert to Put, which asks JoinLetter whether a letter changes
 * the character before the caret. `m_steps` holds that character's earlier forms for Backspace,
 * and StopJoining ends the syllable.
 */
#include "engine/widgets/TextInput.h"

#include "engine/core/Strings.h"
#include "engine/draw/Painter.h"
#include "engine/widgets/Label.h"

#include <algorithm>
#include <span>

COMPONENT(TextInput, Component, FIELDS(maxLength, label, onChange, onSubmit), OPTIONAL_FIELDS(placeholder));

namespace
{
Ref<TextInput> g_focused;

// Letters typed one by one become syllables, as a Korean keyboard does where the system puts none together.
constexpr std::u32string_view Initials = U"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
// Index 0 is a syllable without a final consonant.
constexpr std::u32string_view Finals = U" ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";
// Unicode orders the syllables by initial, then vowel, then final, 19 * 21 * 28 = 11172 in all.
// The vowels are consecutive codes, so subtraction gives their index, but consonants need the
// tables above.
constexpr char32_t FirstVowel = U'ㅏ', LastVowel = U'ㅣ', FirstSyllable = 0xAC00, LastSyllable = 0xD7A3;
constexpr int VowelCount = 21, FinalCount = 28;

// Two letters that are written as one: a pair and what it makes.
struct Pair
{
    char32_t first, second, joined;
};
constexpr Pair Vowels[] = {{U'ㅗ', U'ㅏ', U'ㅘ'}, {U'ㅗ', U'ㅐ', U'ㅙ'}, {U'ㅗ', U'ㅣ', U'ㅚ'}, {U'ㅜ', U'ㅓ', U'ㅝ'},
                           {U'ㅜ', U'ㅔ', U'ㅞ'}, {U'ㅜ', U'ㅣ', U'ㅟ'}, {U'ㅡ', U'ㅣ', U'ㅢ'}};
constexpr Pair FinalPairs[] = {{U'ㄱ', U'ㅅ', U'ㄳ'}, {U'ㄴ', U'ㅈ', U'ㄵ'}, {U'ㄴ', U'ㅎ', U'ㄶ'},
                               {U'ㄹ', U'ㄱ', U'ㄺ'}, {U'ㄹ', U'ㅁ', U'ㄻ'}, {U'ㄹ', U'ㅂ', U'ㄼ'},
                               {U'ㄹ', U'ㅅ', U'ㄽ'}, {U'ㄹ', U'ㅌ', U'ㄾ'}, {U'ㄹ', U'ㅍ', U'ㄿ'},
                               {U'ㄹ', U'ㅎ', U'ㅀ'}, {U'ㅂ', U'ㅅ', U'ㅄ'}};

bool IsVowel(char32_t code)
{
    return code >= FirstVowel && code <= LastVowel;
}

bool IsLetter(char32_t code)
{
    return (code >= U'ㄱ' && code < FirstVowel) || IsVowel(code);
}

char32_t Join(std::span<const Pair> pairs, char32_t first, char32_t second)
{
    const auto pair =
        std::ranges::find_if(pairs, [&](const Pair& p) { return p.first == first && p.second == second; });
    return pair == pairs.end() ? 0 : pair->joined;
}

const Pair* Split(std::span<const Pair> pairs, char32_t joined)
{
    const auto pair = std::ranges::find(pairs, joined, &Pair::joined);
    return pair == pairs.end() ? nullptr : &*pair;
}

char32_t Syllable(size_t initial, char32_t vowel, size_t final = 0)
{
    // For 한 the indices are 18, 0 and 4: (18 * 21 + 0) * 28 + 4 = 10588, which is 0xD55C after the
    // first syllable is added.
    return FirstSyllable + char32_t((initial * VowelCount + (vowel - FirstVowel)) * FinalCount + final);
}

// What `before` and the letter typed after it become: one or two characters, or nothing when they stay apart.
std::u32string JoinLetter(char32_t before, char32_t typed)
{
    const size_t initial = Initials.find(before);
    if (initial != Initials.npos)
        return IsVowel(typed) ? std::u32string(1, Syllable(initial, typed)) : U"";
    if (IsVowel(before))
    {
        const char32_t vowel = Join(Vowels, before, typed);
        return vowel ? std::u32string(1, vowel) : U"";
    }
    if (before < FirstSyllable || before > LastSyllable)
        return U"";
    const size_t index = before - FirstSyllable, final = index % FinalCount;
    const char32_t vowel = FirstVowel + char32_t(index / FinalCount % VowelCount);
    const size_t start = index / FinalCount / VowelCount;
    if (final == 0)
    {
        if (const char32_t joined = IsVowel(typed) ? Join(Vowels, vowel, typed) : 0)
            return std::u32string(1, Syllable(start, joined));
        // The search starts at 1 to pass over the blank entry. ㄸ, ㅃ and ㅉ are no finals, so they
        // stay apart.
        const size_t end = IsVowel(typed) ? Finals.npos : Finals.find(typed, 1);
        return end == Finals.npos ? U"" : std::u32string(1, Syllable(start, vowel, end));
    }
    if (!IsVowel(typed))
    {
        const char32_t joined = Join(FinalPairs, Finals[final], typed);
        return joined ? std::u32string(1, Syllable(start, vowel, Finals.find(joined))) : U"";
    }
    // A vowel takes the last consonant over as the start of a new syllable.
    const Pair* pair = Split(FinalPairs, Finals[final]);
    // A joined final is divided, so 값 and ㅣ give 갑시. A single one moves whole, so 각 and ㅏ give 가가;
    // ㄲ and ㅆ count as single, and 있 and ㅓ give 이써.
    const size_t kept = pair ? Finals.find(pair->first) : 0;
    const char32_t moved = pair ? pair->second : Finals[final];
    return {Syllable(start, vowel, kept), Syllable(Initials.find(moved), typed)};
}
}

TextInput* TextInput::Focused()
{
    return g_focused.Get();
}

void TextInput::Focus(TextInput* input)
{
    // The focus changes first, so a handler of the onChange that Insert raises already sees the
    // new one.
    TextInput* before = std::exchange(g_focused, input).Get();
    if (before && before != input && !before->m_composition.empty())
        before->Insert(EncodeUtf8(before->m_composition));
    if (before)
        before->StopJoining();
}

std::u32string TextInput::Composed() const
{
    return std::u32string(m_text).insert(m_caret, m_composition);
}

std::string TextInput::Text() const
{
    return EncodeUtf8(Composed());
}

void TextInput::SetText(std::string_view value)
{
    m_text.clear();
    m_caret = 0;
    StopJoining();
    Put(value, false);
}

void TextInput::Insert(std::string_view typed)
{
    Put(typed, true);
}

void TextInput::Put(std::string_view typed, bool join)
{
    m_composition.clear();
    for (const char32_t code : DecodeUtf8(typed))
    {
        if (code < ' ' || code == 0x7f)
            continue;
        const bool room = maxLength <= 0 || std::ssize(m_text) < maxLength;
        const std::u32string joined = join && m_joining && m_caret > 0 && IsLetter(code)
                                          ? JoinLetter(m_text[m_caret - 1], code)
                                          : std::u32string();
        // A letter that only changes the last character is taken even when the text is full; one
        // that makes a second character needs room.
        if (!joined.empty() && (joined.size() == 1 || room))
        {
            // Typing ㅎ, ㅏ, ㄴ leaves the steps ㅎ and 하 behind 한, and Backspace goes back through
            // them in reverse.
            m_steps.push_back(std::exchange(m_text[m_caret - 1], joined[0]));
            if (joined.size() > 1)
            {
                m_text.insert(m_caret++, 1, joined[1]);
                // The new syllable has one step, its initial. After 갑시, Backspace leaves 갑ㅅ, and
                // the next one erases the ㅅ.
                m_steps.assign(1, Initials[(joined[1] - FirstSyllable) / FinalCount / VowelCount]);
            }
            continue;
        }
        if (!room)
            continue;
        m_text.insert(m_caret++, 1, code);
        // Only a letter typed just now can be joined to: ㄴ typed after a 하 from SetText stays
        // apart.
        m_joining = join && IsLetter(code);
        m_steps.clear();
    }
    Show();
    onChange();
}

void TextInput::StopJoining()
{
    m_joining = false;
    m_steps.clear();
}

void TextInput::Compose(std::string_view syllable)
{
    // Cuts the syllable to the room left. onChange is not raised here but in Put, once the
    // syllable is committed.
    m_composition = DecodeUtf8(syllable).substr(0, maxLength > 0 ? size_t(maxLength) - m_text.size() : syllable.npos);
    Show();
}

void TextInput::Press(Key key)
{
    // While a syllable is being put together, the keys are the input method's.
    if (!m_composition.empty() && key != Key::Enter)
        return;
    const size_t length = m_text.size();
    // The keys that type letters come here too, just before their text.
    const bool edits = key == Key::Enter || key == Key::Backspace || key == Key::Delete || key == Key::Left ||
                       key == Key::Right || key == Key::Home || key == Key::End;
    // Backspace within a syllable leaves joining on, so 한 can go back to 하 and then become 함. Were
    // letter keys counted as edits, each would end the syllable just before its own letter
    // arrived.
    if (edits && (key != Key::Backspace || m_steps.empty()))
        StopJoining();
    if (key == Key::Enter)
    {
        // Losing the focus commits a pending syllable, so onSubmit finds it in the text.
        Focus(nullptr);
        onSubmit();
    }
    else if (key == Key::Backspace && m_caret > 0 && !m_steps.empty())
    {
        // Takes back the last letter of the syllable being put together.
        m_text[m_caret - 1] = m_steps.back();
        m_steps.pop_back();
        // The length has not changed, so the test at the end would miss this edit; it is reported
        // here.
        Show();
        onChange();
        return;
    }
    else if (key == Key::Backspace && m_caret > 0)
        m_text.erase(--m_caret, 1);
    else if (key == Key::Delete)
        m_text.erase(m_caret, 1);
    else if (key == Key::Left || key == Key::Home)
        m_caret = key == Key::Left && m_caret > 0 ? m_caret - 1 : 0;
    else if (key == Key::Right || key == Key::End)
        m_caret = key == Key::Right && m_caret < length ? m_caret + 1 : length;
    Show();
    if (key != Key::Enter && m_text.size() != length)
        onChange();
}

void TextInput::Show()
{
    label->SetLiteral(Text());
    if (placeholder)
        placeholder->SetActive(m_text.empty() && m_composition.empty());
}

void TextInput::OnPress(bool down)
{
    if (!down)
        return;
    Focus(this);
    m_caret = m_text.size();
    StopJoining();
}

void TextInput::OnDisable()
{
    // A pending syllable is committed here too, so onChange may run while the node is being
    // disabled.
    if (Focused() == this)
        Focus(nullptr);
}

void TextInput::DrawOver(Painter& painter)
{
    // The caret shows for the first 0.6 of each second, and stands after the syllable being
    // composed.
    if (Focused() != this || std::fmod(Time::UnscaledNow(), 1) > 0.6)
        return;
    const Vec2 at = label->GetNode().LocalTransform() * label->CaretPlace(m_caret + m_composition.size());
    painter.DrawBox({}, {at.x, at.y - label->fontSize * 0.6f, 2, label->fontSize * 1.2f});
}
