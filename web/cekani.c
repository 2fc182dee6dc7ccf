// Room for the frames of a read that waits for the user's next line: the page's bridge has the
// module unwind its stack into it through asyncify, and rewind from it once the line has come. It
// lies in the module's own data because the C library's allocator takes, at its first call, all
// the memory there is, so memory grown from outside before the run would be handed to the program.
enum { velikost_mista = 4096 };

static _Alignas(8) unsigned char misto[velikost_mista];

__attribute__((export_name("cekani_misto"))) unsigned char* cekani_misto(void)
{
    return misto;
}

__attribute__((export_name("cekani_velikost"))) int cekani_velikost(void)
{
    return velikost_mista;
}
