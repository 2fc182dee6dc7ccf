# Linux arm64 with Debian's g++-aarch64-linux-gnu; tests run under qemu-user (package qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# With no binfmt_misc, arm64 programs start only through qemu, given the target's libraries. Where
# libc6:arm64 is installed, qemu loads its libraries (libc.so.6, libm, libgcc_s) from
# /lib/aarch64-linux-gnu beside the cross toolchain's loader, and a forked child blocks in a futex
# before it can exec: every test that starts the program hangs until its timeout. Do not install
# it on the machine that runs these tests; the arm64 package states its libc dependency itself
# (packaging/pred_balenim.cmake). The host's valgrind cannot run an arm64 program: memcheck and
# the install tree are skipped here.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
