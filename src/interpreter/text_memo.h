#pragma once
// A small memo of answers by the text they were asked for, found by the
// address of the text's characters instead of by hashing them: the texts a
// block reads on every step (its type, its operands) are the same strings
// each time, so a step finds its answers with one comparison each.
//
// An entry keeps a reference to the text it was asked for, so no other
// text can take that address while the entry lives (a shared text is
// copied before it is changed, and literals never move); a text asked for
// the first time, or pushed out by another that fell on its slot, is not
// found and the caller looks it up the long way. Texts made with
// QString::fromRawData would break this; the program makes none.
#include <QString>
#include <array>
#include <cstdint>
#include <utility>

template <class T, std::size_t Slots = 512>
class TextMemo {
public:
    const T *find(const QString &text) const
    {
        const Entry &e = mEntries[slotOf(text)];
        if (e.used && e.text.constData() == text.constData() && e.text.size() == text.size())
            return &e.value;
        return nullptr;
    }

    void remember(const QString &text, T value)
    {
        Entry &e = mEntries[slotOf(text)];
        e.text = text;
        e.value = std::move(value);
        e.used = true;
        mAny = true;
    }

    void clear()
    {
        if (!mAny)
            return;
        mEntries.fill(Entry{});
        mAny = false;
    }

private:
    struct Entry {
        QString text;
        T value{};
        bool used = false;
    };

    static std::size_t slotOf(const QString &text)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(text.constData());
        return ((address >> 4) ^ (address >> 13)) % Slots;
    }

    std::array<Entry, Slots> mEntries{};
    bool mAny = false; // something was remembered since the last clear
};
