// The dialogue's reader over streams of any bytes.
#include <algorithm>
#include <cerrno>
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

// Every result up to the end, as text: a number as itself, an unreadable word as '?', and a '!'
// where a read error ended the stream.
std::string precti_vse(std::FILE* f)
{
    std::string vysledky;
    std::int32_t x = 0;
    vysledek v;
    while ((v = nacti_cislo(f, x)) == vysledek::cislo || v == vysledek::necitelne) {
        vysledky += v == vysledek::cislo ? std::to_string(x) : "?";
        vysledky += ' ';
    }
    if (v == vysledek::chyba) {
        vysledky += '!';
    }
    if (!vysledky.empty() && vysledky.back() == ' ') {
        vysledky.pop_back();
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
    // The bytes just below '0' and just above '9'.
    {"/ : 1/ 1: /1 :1 1/2 1:2", "? ? ? ? ? ? ? ?"},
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

// Windows ends the input at a byte 0x1A, inside a word too, and for every read after it; elsewhere
// it is a byte like any other.
TEST(Cteni, Bajt1AKonciVstupJenNaWindows)
{
    struct {
        std::string vstup;
        std::string windows;
        std::string jinde;
    } const pripady_1a[] = {
        {"\x1a", "", "?"},
        {"5 \x1a 1 9", "5", "5 ? 1 9"},
        {"12\x1a"
         "3 4",
         "12", "? 4"},
        {"-\x1a"
         "7",
         "?", "?"},
    };
    for (const auto& c : pripady_1a) {
        SCOPED_TRACE(testing::PrintToString(c.vstup));
        std::FILE* f = proud_z(c.vstup);
#ifdef _WIN32
        EXPECT_EQ(precti_vse(f), c.windows);
        std::int32_t x = 0;
        EXPECT_EQ(nacti_cislo(f, x), vysledek::konec);
#else
        EXPECT_EQ(precti_vse(f), c.jinde);
#endif
        std::fclose(f);
    }
}

#ifdef __GLIBC__
// A stream that gives `bajty`, then fails with EIO, like a disk that breaks in the middle of a
// file.
struct lamavy_proud {
    std::string bajty;
    std::size_t pozice = 0;
};

ssize_t cti_lamave(void* cookie, char* kam, std::size_t kolik)
{
    auto& p = *static_cast<lamavy_proud*>(cookie);
    if (p.pozice == p.bajty.size()) {
        errno = EIO;
        return -1;
    }
    const std::size_t k = std::min(kolik, p.bajty.size() - p.pozice);
    p.bajty.copy(kam, k, p.pozice);
    p.pozice += k;
    return static_cast<ssize_t>(k);
}
#endif

// Words before the error are read as usual; the one it cuts short is no number, and the error is
// not the end of input.
TEST(Cteni, ChybaCteniUprostredSlova)
{
#ifdef __GLIBC__
    const pripad pripady_chyb[] = {
        {"", "!"}, {" \n", "!"}, {"12", "!"}, {"7 -4", "7 !"}, {"7 +", "7 !"}, {"x 12", "? !"},
    };
    for (const pripad& c : pripady_chyb) {
        SCOPED_TRACE(c.vstup);
        lamavy_proud p{c.vstup};
        std::FILE* f = fopencookie(&p, "r", {cti_lamave, nullptr, nullptr, nullptr});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(precti_vse(f), c.vysledky);
        EXPECT_EQ(errno, EIO);
        std::fclose(f);
    }
#else
    GTEST_SKIP() << "the failing stream is made with glibc's fopencookie";
#endif
}

// A stream opened only for writing fails at the first read.
TEST(Cteni, ChybaPredPrvnimSlovem)
{
#ifdef _WIN32
    GTEST_SKIP()
        << "Microsoft's C runtime reads a stream opened for writing as empty, with no error";
#else
    std::FILE* f = std::fopen("/dev/null", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(precti_vse(f), "!");
    std::fclose(f);
#endif
}

} // namespace
