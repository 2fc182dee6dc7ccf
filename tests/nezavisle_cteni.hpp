// A second reading of the dialogue's words, written apart from the program's reader so that each
// checks the other: splitting by white space, and the value of a word via std::from_chars.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

inline bool je_bily_znak(char c)
{
    return std::string_view(" \t\n\r\v\f").find(c) != std::string_view::npos;
}

inline std::vector<std::string_view> slova_textu(std::string_view text)
{
    std::vector<std::string_view> slova;
    std::size_t i = 0;
    while (i < text.size()) {
        if (je_bily_znak(text[i])) {
            ++i;
            continue;
        }
        const std::size_t zacatek = i;
        while (i < text.size() && !je_bily_znak(text[i])) {
            ++i;
        }
        slova.push_back(text.substr(zacatek, i - zacatek));
    }
    return slova;
}

// The value of a word that is wholly an optional sign and decimal digits within std::int32_t.
inline std::optional<std::int32_t> hodnota_slova(std::string_view slovo)
{
    // from_chars takes a '-' but not a '+'; after a '+' a digit must follow.
    if (!slovo.empty() && slovo.front() == '+') {
        slovo.remove_prefix(1);
        if (slovo.empty() || slovo.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t x = 0;
    const char* const konec = slovo.data() + slovo.size();
    const auto [kde, chyba] = std::from_chars(slovo.data(), konec, x);
    if (chyba != std::errc() || kde != konec) {
        return std::nullopt;
    }
    return x;
}
