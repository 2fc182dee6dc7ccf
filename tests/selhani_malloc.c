/* Preloaded into the program: the K-th malloc of SELHANI_VELIKOST bytes returns NULL, where K is
 * SELHANI_PORADI. Blocks of that size still held at exit are reported on standard error, so a
 * run that fails to release what it got shows it. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern void* __libc_malloc(size_t size);
extern void __libc_free(void* ptr);

enum { MAX_BLOKU = 16 };

static void* drzene[MAX_BLOKU];
static size_t pocet_zadosti;

static size_t cti_promennou(const char* jmeno)
{
    const char* hodnota = getenv(jmeno);
    return hodnota == NULL ? 0 : (size_t)strtoul(hodnota, NULL, 10);
}

void* malloc(size_t size)
{
    if (size == 0 || size != cti_promennou("SELHANI_VELIKOST")) {
        return __libc_malloc(size);
    }
    if (++pocet_zadosti == cti_promennou("SELHANI_PORADI")) {
        return NULL;
    }
    void* blok = __libc_malloc(size);
    for (int i = 0; i < MAX_BLOKU; ++i) {
        if (drzene[i] == NULL) {
            drzene[i] = blok;
            break;
        }
    }
    return blok;
}

void free(void* ptr)
{
    for (int i = 0; ptr != NULL && i < MAX_BLOKU; ++i) {
        if (drzene[i] == ptr) {
            drzene[i] = NULL;
        }
    }
    __libc_free(ptr);
}

__attribute__((destructor)) static void over_uvolneni(void)
{
    for (int i = 0; i < MAX_BLOKU; ++i) {
        if (drzene[i] != NULL) {
            fputs("neuvolneny blok\n", stderr);
        }
    }
}
