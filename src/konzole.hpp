// What a run on Windows does beside the C standard streams. Windows closes a console window the
// moment its only program exits, so a user who starts the program from Explorer would never see
// the report: there the run waits for Enter before it ends.
#pragma once

// Whether to wait: only when the program is alone on its console and both reads from it and
// writes to it. Started from cmd.exe, PowerShell or a script, others share the console; with a
// pipe or a file, the input is not the console, or the report is not in the window, which then
// holds nothing to read.
constexpr bool cekat_na_enter(unsigned long procesu_na_konzoli, bool vstup_je_konzole,
                              bool vystup_je_konzole)
{
    return procesu_na_konzoli == 1 && vstup_je_konzole && vystup_je_konzole;
}

#ifdef _WIN32
// Has standard input read as bytes. In text mode the C runtime, having read a CR, waits for one
// more byte to see whether a LF follows, so a reply that ends in a lone CR would hold back the next
// prompt. The reader takes CR for white space and 0x1A for the end of input itself.
void cti_vstup_binarne();

// Has the run wait for Enter as it ends, on every way out, where cekat_na_enter says so for this
// process. Decided at the start, while standard output is the one the program was given: it closes
// it after the report. The wait writes a hint to the console itself, wherever standard error goes;
// nothing to standard output.
void pockej_na_enter_na_konci();
#endif
