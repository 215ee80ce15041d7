# quarvel_common: the compiler settings every Quarvel target links. No global flags.
add_library(quarvel_common INTERFACE)
target_compile_features(quarvel_common INTERFACE cxx_std_20)
target_compile_definitions(quarvel_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_KEYWORDS
    QUARVEL_VERSION_STRING="${PROJECT_VERSION}")
target_compile_options(quarvel_common INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wshadow -Wnon-virtual-dtor
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(QUARVEL_WERROR)
    target_compile_options(quarvel_common INTERFACE -Werror)
endif()

if(QUARVEL_SANITIZE STREQUAL "address")
    set(_quarvel_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(QUARVEL_SANITIZE STREQUAL "thread")
    set(_quarvel_san -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT QUARVEL_SANITIZE STREQUAL "")
    message(FATAL_ERROR "QUARVEL_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(QUARVEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUARVEL_FUZZ needs clang (libFuzzer)")
    endif()
    # Coverage for libFuzzer in every library the targets link; the targets add the fuzzer's main.
    list(APPEND _quarvel_san -fsanitize=fuzzer-no-link)
endif()
if(_quarvel_san)
    target_compile_options(quarvel_common INTERFACE ${_quarvel_san})
    target_link_options(quarvel_common INTERFACE ${_quarvel_san})
endif()

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

# Sources include each other by their path from the top: "platform/CSettingsStore.h".
target_include_directories(quarvel_common INTERFACE ${PROJECT_SOURCE_DIR})
