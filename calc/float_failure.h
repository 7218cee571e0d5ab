// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace calc {

enum class Input; // cost.h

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

    // The place of the failing step in a calculation (calc::stepLetters, cost.h) and every input
    // that step is computed from; -1 and none for a text that is not a number.
    int step() const { return step_; }
    unsigned stepInputs() const { return stepInputs_; }
    void setStep(int step, unsigned inputs)
    {
        step_ = step;
        stepInputs_ = inputs;
    }

private:
    std::string message_;
    unsigned inputs_ = 0;
    int step_ = -1;
    unsigned stepInputs_ = 0;
};

// A field text that is not a number; the message quotes the whole text.
class ConvertError : public FloatFailure
{
public:
    explicit ConvertError(const std::string &text)
        : FloatFailure("'" + text + "' is not a valid floating point value")
    {
    }

    // The input whose text a calculation refused, where the text was one; none for a text
    // read otherwise.
    std::optional<Input> input() const { return input_; }
    void setInput(Input input) { input_ = input; }

private:
    std::optional<Input> input_;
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
