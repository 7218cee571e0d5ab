// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace calc {

// A failure of reading or of arithmetic. The message is the text the error box shows; it is
// kept whole, since a pasted field text may hold a NUL that what() would stop at.
class FloatFailure : public std::runtime_error
{
public:
    explicit FloatFailure(const std::string &message)
        : std::runtime_error(message), message_(message)
    {
    }
    const std::string &message() const { return message_; }

    // The inputs whose values make the failing step of a calculation fail, as a set of bits
    // (calc::InputSet, cost.h); none for a text that is not a number.
    unsigned inputs() const { return inputs_; }
    void setInputs(unsigned inputs) { inputs_ = inputs; }

    // A line the window adds below the message: which of its fields to check.
    const std::string &note() const { return note_; }
    void setNote(std::string note) { note_ = std::move(note); }

private:
    std::string message_;
    unsigned inputs_ = 0;
    std::string note_;
};

// A field text that is not a number; the message quotes the whole text.
class ConvertError : public FloatFailure
{
public:
    explicit ConvertError(const std::string &text)
        : FloatFailure("'" + text + "' is not a valid floating point value")
    {
    }
};

// A non-zero value divided by zero.
class ZeroDivide : public FloatFailure
{
public:
    ZeroDivide() : FloatFailure("Floating point division by zero") {}
};

// Zero divided by zero, or a value too large to round into a 64-bit integer.
class InvalidOperation : public FloatFailure
{
public:
    InvalidOperation() : FloatFailure("Invalid floating point operation") {}
};

// A result beyond the extended range, or too large to keep as a double.
class Overflow : public FloatFailure
{
public:
    Overflow() : FloatFailure("Floating point overflow") {}
};

} // namespace calc
