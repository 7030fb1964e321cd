#pragma once
// A text as the key of a QHash or QSet, hashed with a plain FNV-1a over its
// characters. The block keys and types are short texts looked up thousands
// of times while a flowchart loads; on them this costs a fraction of the
// general string hash. Equal texts are equal keys (letter case counts:
// callers fold the case first where it must not).
#include <QString>
#include <cstddef>
#include <cstdint>

struct TextKey {
    QString text;

    friend bool operator==(const TextKey &a, const TextKey &b) noexcept { return a.text == b.text; }
};

inline std::size_t qHash(const TextKey &key, std::size_t seed = 0) noexcept
{
    std::uint64_t h = 14695981039346656037ull ^ seed;
    for (QChar c : key.text) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}
