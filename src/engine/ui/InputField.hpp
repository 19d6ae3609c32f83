// InputField: a line of text the player types (a gift code). Text is kept as valid UTF-8
// and cut to the character limit counted in code points.
#pragma once

#include "engine/Component.hpp"
#include "engine/ValueEvent.hpp"

#include <string>

namespace greenrow {

class InputField final : public Component {
public:
    const std::string& text() const { return text_; }
    // Invalid UTF-8 bytes are dropped, then the text is cut to characterLimit() code points
    // (never inside a character); fires onValueChanged when the stored text changes.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);

    // 0 (or less): no limit. Cuts the current text to the new limit, firing when it changes.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);

    // The player finished editing (enter, or focus left): fires onEndEdit with the text.
    void submit();

    ValueEvent<std::string>& onValueChanged() { return onValueChanged_; }
    ValueEvent<std::string>& onEndEdit() { return onEndEdit_; }

private:
    std::string sanitize(std::string text) const;
    void store(std::string text, bool notify);

    ValueEvent<std::string> onValueChanged_;
    ValueEvent<std::string> onEndEdit_;
    std::string text_;
    int characterLimit_ = 0;
};

} // namespace greenrow
