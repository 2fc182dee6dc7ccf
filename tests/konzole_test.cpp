// When a run waits for Enter before it ends: started from Explorer, and only then.
#include <gtest/gtest.h>

#include "konzole.hpp"

namespace {

// `kde` takes no part in the check; it is printed only when a row fails, to tell which one.
struct spusteni_z {
    const char* kde;
    unsigned long procesu_na_konzoli;
    bool vstup_je_konzole;
    bool vystup_je_konzole;
    bool ceka;
};

// The rows with 2 and 3 processes keep both flags true, so the count alone decides; the last two
// keep the count at 1 and clear one flag each, so dropping any one condition fails a row.
const spusteni_z pripady[] = {
    {"Explorer: a console of its own, typed replies, the report in it", 1, true, true, true},
    {"cmd.exe or PowerShell: the console shared with the shell", 2, true, true, false},
    {"a script started from a shell", 3, true, true, false},
    {"no console: a pipe, a service, a scheduled task", 0, false, false, false},
    {"a console of its own, replies from a file", 1, false, true, false},
    {"a console of its own, the report to a file: nothing to read in the window", 1, true, false,
     false},
};

TEST(Konzole, CekaJenNaVlastniKonzoliSVstupemAVystupemVNi)
{
    for (const spusteni_z& p : pripady) {
        // A failed EXPECT_EQ lets the loop go on to the remaining rows.
        EXPECT_EQ(cekat_na_enter(p.procesu_na_konzoli, p.vstup_je_konzole, p.vystup_je_konzole),
                  p.ceka)
            << p.kde;
    }
}

} // namespace
