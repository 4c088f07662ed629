#pragma once

#include "engine/scene/Binding.h"
#include "engine/widgets/Input.h"

class Label;

// A field to type into. It takes the keyboard when tapped, and gives it up on Enter or a touch elsewhere.
class TextInput : public Touchable
{
public:
    // With the syllable that is still being put together.
    std::string Text() const;
    void SetText(std::string_view value);

    // In characters; 0 is no limit.
    int maxLength = 0;
    Ref<Label> label;
    // Shown while it is empty.
    Ref<Node> placeholder;
    Event onChange, onSubmit;

    static TextInput* Focused();
    static void Focus(TextInput* input);
    void Insert(std::string_view typed);
    void Compose(std::string_view syllable);
    void Press(Key key);

    void OnAwake() override { Show(); }
    void OnPress(bool down) override;
    void OnDisable() override;
    void DrawOver(Painter& painter) override;

private:
    std::u32string Composed() const;
    void Show();
    // `join` puts Korean letters typed one by one together into syllables.
    void Put(std::string_view typed, bool join);
    void StopJoining();

    std::u32string m_text, m_composition;
    size_t m_caret = 0;
    // The character before the caret is a syllable being put together from typed letters...
    bool m_joining = false;
    // ...and these are its earlier forms, which Backspace goes back through.
    std::u32string m_steps;
};
