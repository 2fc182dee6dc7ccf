# The WASI platform, which CMake 3.25 does not know: programs are WebAssembly modules.
set(WASI 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
