#pragma once

#include <string>

// A text that holds a secret (a signing key): its bytes are overwritten before they are freed,
// in a way the compiler keeps, and it cannot be copied. Moving a text in takes its buffer.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string&& text) : text_(std::move(text)) {}
    ~SecretText() { wipe(); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    const std::string& value() const { return text_; }
    std::string& value() { return text_; }
    bool empty() const { return text_.empty(); }
    // Overwrites and empties it now.
    void wipe();

private:
    std::string text_;
};
