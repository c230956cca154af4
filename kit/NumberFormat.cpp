/*
 * Writes unsigned numbers as digits, with count() asking Language::current() on each call whether
 * to group them.
 */
#include "kit/NumberFormat.h"

#include <cstdio>
#include <vector>

#include "kit/Language.h"

std::string NumberFormat::grouped(std::uint64_t value) {
    std::vector<unsigned> groups;
    while (value >= 1000) {
        groups.push_back(static_cast<unsigned>(value % 1000));
        value /= 1000;
    }
    std::string text = std::to_string(value);
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        char part[8];
        // Padding keeps the zeros inside a group: 1020 splits into 1 and 20 and must give "1,020",
        // not "1,20".
        std::snprintf(part, sizeof part, ",%03u", *group);
        text += part;
    }
    return text;
}

std::string NumberFormat::count(std::uint64_t value) {
    return Language::current() == Language::kJapanese ? std::to_string(value) : grouped(value);
}
