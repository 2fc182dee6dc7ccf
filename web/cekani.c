// Room for the frames of a read that waits for the user's next line: the page's bridge has the
// module unwind its stack into it through asyncify, and rewind from it once the line has come. It
// lies in the module's own data because the C library's allocator takes, at its first call, all
// the memory there is, so memory grown from outside before the run would be handed to the program.
// It is exported as a data address, not through a function: every function a command module
// exports runs the C library's constructors and destructors around it, in the middle of the run.

// As asyncify reads it: where the free part begins, where it ends, then the room itself.
struct cekani {
    unsigned char* volne;
    unsigned char* konec;
    unsigned char misto[4096];
};

struct cekani cekani_misto = {.volne = cekani_misto.misto,
                              .konec = cekani_misto.misto + sizeof cekani_misto.misto};
