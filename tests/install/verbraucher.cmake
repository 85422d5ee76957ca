# cmake -P script behind the test Installation.Verbraucher.
set(prefix ${ARBEIT}/prefix)
set(bau ${ARBEIT}/bau)
file(REMOVE_RECURSE ${ARBEIT})

execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component entwicklung
    COMMAND_ERROR_IS_FATAL ANY
)
# Only the development files: no programs, no desktop data.
file(GLOB_RECURSE installiert RELATIVE ${prefix} ${prefix}/*)
foreach(datei IN LISTS installiert)
    if(NOT datei MATCHES "^(include/dizuvo/[a-z]+\\.h|lib[^/]*/(libdizuvo_(machine|analyse)\\.a|cmake/Dizuvo/[A-Za-z-]+\\.cmake))$")
        message(FATAL_ERROR "unexpected file in the development files: ${datei}")
    endif()
endforeach()

execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${QUELLE} -B ${bau} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX}
        -DCMAKE_CXX_FLAGS=${FLAGS}
        -DCMAKE_PREFIX_PATH=${prefix}
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    COMMAND_ERROR_IS_FATAL ANY
)
file(STRINGS ${bau}/CMakeCache.txt gefunden REGEX "^Dizuvo_DIR:")
if(NOT gefunden MATCHES "=${prefix}/")
    message(FATAL_ERROR "Dizuvo was not taken from the scratch prefix: ${gefunden}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${bau} COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${bau}/verbraucher OUTPUT_VARIABLE ausgabe RESULT_VARIABLE ende)
string(CONCAT erwartet "BDZGO BDZGO\nDie Walzenlage ist NICHT korrekt!\n"
    "  5 21 15  9  8  0 14 24  4  3 17 25 23 22  6  2 19 10 20 16 18  1 13 12  7 11  Reflektor\n"
    "--walzenlage 245 --ringe BUL --stecker \"AV BS\" --grund BLA --reflektor C\n"
    "Die Stecker sind NICHT korrekt!\n"
    "Erlaubt sind bis zu zehn Paare aus verschiedenen Buchstaben A bis Z, "
    "Leerzeichen nur zwischen den Paaren, etwa AV BS CG.\n"
    "Suche: zu kurz\n")
if(NOT ende EQUAL 0 OR NOT ausgabe STREQUAL erwartet)
    message(FATAL_ERROR "consumer exited with ${ende}, printed:\n${ausgabe}\nexpected:\n${erwartet}")
endif()
