// The dialogue's reader over streams of any bytes.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "cteni.hpp"

using namespace std::string_literals;

namespace {

std::FILE* proud_z(const std::string& bajty)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(bajty.data(), 1, bajty.size(), f);
    std::rewind(f);
    return f;
}

// Every result up to the end, as text: a number as itself, an unreadable word as '?'.
std::string precti_vse(std::FILE* f)
{
    std::string vysledky;
    std::int32_t x = 0;
    for (vysledek v; (v = nacti_cislo(f, x)) != vysledek::konec;) {
        if (!vysledky.empty()) {
            vysledky += ' ';
        }
        vysledky += v == vysledek::cislo ? std::to_string(x) : "?";
    }
    return vysledky;
}

struct pripad {
    std::string vstup;
    std::string vysledky;
};

const pripad pripady[] = {
    {"", ""},
    {" \t\n\r\v\f", ""},
    {"5", "5"},
    {"  5 1\n9\r\n", "5 1 9"},
    {"+7 -7 -0 +0 0007 -0010", "7 -7 0 0 7 -10"},
    {"2147483647 -2147483648", "2147483647 -2147483648"},
    {"2147483648 -2147483649 +2147483648", "? ? ?"},
    {"99999999999999999999999999 4294967301", "? ?"},
    {"abc 12abc 5.5 1e3 0x10 5-", "? ? ? ? ? ?"},
    {"- + -- +- -+1 ++1", "? ? ? ? ? ?"},
    {"1,2 (3) 4;", "? ? ?"},
    {"\xc3\xa9 1\xc3\xa9 \x80", "? ? ?"},
    {"1\0 \0 2"s, "? ? 2"},
    {"\x01\x7f 3", "? 3"},
    {std::string(1000000, '0') + "42", "42"},
    {"-"s.append(1000000, '0').append("2147483648"), "-2147483648"},
    {std::string(1000000, '9') + " 1", "? 1"},
    {std::string(1000000, 'a') + "\n1", "? 1"},
};

void PrintTo(const pripad& p, std::ostream* os)
{
    *os << testing::PrintToString(p.vstup.substr(0, 40));
}

class Cteni : public testing::TestWithParam<pripad> {};

TEST_P(Cteni, CteCelaSlovaJenKdyzJsouCislem)
{
    std::FILE* f = proud_z(GetParam().vstup);
    EXPECT_EQ(precti_vse(f), GetParam().vysledky);
    std::fclose(f);
}

INSTANTIATE_TEST_SUITE_P(Slova, Cteni, testing::ValuesIn(pripady));

// A caller relies on `x` holding the last number read, whatever came after it.
TEST(Cteni, HodnotuMeniJenPrecteneCislo)
{
    std::FILE* f = proud_z("-12 x 99999999999 +");
    std::int32_t x = 0;
    EXPECT_EQ(nacti_cislo(f, x), vysledek::cislo);
    EXPECT_EQ(x, -12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nacti_cislo(f, x), vysledek::necitelne);
    }
    EXPECT_EQ(nacti_cislo(f, x), vysledek::konec);
    EXPECT_EQ(nacti_cislo(f, x), vysledek::konec);
    EXPECT_EQ(x, -12);
    std::fclose(f);
}

TEST(Cteni, ChybaCteniJeKonec)
{
    std::FILE* f = std::fopen("/dev/null", "w");
    ASSERT_NE(f, nullptr);
    std::int32_t x = 3;
    EXPECT_EQ(nacti_cislo(f, x), vysledek::konec);
    EXPECT_EQ(x, 3);
    std::fclose(f);
}

} // namespace
