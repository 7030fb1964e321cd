#pragma once
// The one error type of the core: a run-time error number and its text, as
// the interpreter reports them ("Run error: ", the 4-line report).
#include <QString>
#include <stdexcept>

class RunError : public std::runtime_error {
public:
    RunError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), mNumber(number), mDescription(description) {}

    int number() const { return mNumber; }
    const QString &description() const { return mDescription; }

    // The errors the system raises by number.
    static RunError invalidArgument() { return {5, QStringLiteral("Invalid procedure call or argument")}; }
    static RunError overflow() { return {6, QStringLiteral("Overflow")}; }
    static RunError subscriptOutOfRange() { return {9, QStringLiteral("Subscript out of range")}; }
    static RunError divisionByZero() { return {11, QStringLiteral("Division by zero")}; }
    static RunError typeMismatch() { return {13, QStringLiteral("Type mismatch")}; }
    static RunError objectRequired() { return {91, QStringLiteral("Object variable or With block variable not set")}; }
    static RunError controlArrayElementMissing() { return {340, QStringLiteral("Control array element does not exist")}; }
    static RunError invalidPropertyValue() { return {380, QStringLiteral("Invalid property value")}; }
    static RunError duplicateKey() { return {457, QStringLiteral("This key is already associated with an element of this collection")}; }
    static RunError fileNotFound() { return {53, QStringLiteral("File not found")}; }

private:
    int mNumber;
    QString mDescription;
};
