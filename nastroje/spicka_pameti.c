/* spicka_pameti FILE PROGRAM [ARG...]: runs PROGRAM with this process's standard streams, writes
 * its peak resident memory in KiB to FILE, and exits with its status (128 + signal if killed).
 * Being small itself, it is the parent the child's peak is counted from: Linux keeps the peak of
 * the image a child had before exec, which a large parent such as a test runner would inflate. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        fputs("usage: spicka_pameti FILE PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 2;
    }
    if (pid == 0) {
        execv(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int stav = 0;
    struct rusage spotreba;
    if (wait4(pid, &stav, 0, &spotreba) != pid) {
        perror("wait4");
        return 2;
    }
    FILE* f = fopen(argv[1], "w");
    if (f == NULL || fprintf(f, "%ld\n", spotreba.ru_maxrss) < 0 || fclose(f) != 0) {
        perror(argv[1]);
        return 2;
    }
    return WIFEXITED(stav) ? WEXITSTATUS(stav) : 128 + WTERMSIG(stav);
}
