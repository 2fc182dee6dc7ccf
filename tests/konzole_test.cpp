// When a run waits for Enter before it ends: started from Explorer, and only then.
#include <gtest/gtest.h>

#include "konzole.hpp"

namespace {

struct spusteni_z {
    const char* kde;
    unsigned long procesu_na_konzoli;
    bool vstup_je_konzole;
    bool ceka;
};

const spusteni_z pripady[] = {
    {"Explorer: a console of its own, typed replies", 1, true, true},
    {"cmd.exe or PowerShell: the console shared with the shell", 2, true, false},
    {"a script started from a shell", 3, true, false},
    {"no console: a pipe, a service, a scheduled task", 0, false, false},
    {"a console of its own, replies from a file", 1, false, false},
};

TEST(Konzole, CekaJenNaVlastniKonzoliSVstupemZNi)
{
    for (const spusteni_z& p : pripady) {
        EXPECT_EQ(cekat_na_enter(p.procesu_na_konzoli, p.vstup_je_konzole), p.ceka) << p.kde;
    }
}

} // namespace
