# Run by CPack on the staging tree, after installing and before packing.
find_program(GZIP gzip REQUIRED)

foreach(komponente IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${komponente} gross)
    set(paket ${CPACK_DEBIAN_${gross}_PACKAGE_NAME})
    set(wurzel ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${komponente}${CPACK_PACKAGING_INSTALL_PREFIX})
    if(NOT IS_DIRECTORY ${wurzel})
        message(FATAL_ERROR "no staging tree for ${komponente} at ${wurzel}")
    endif()

    set(doku ${wurzel}/share/doc/${paket})
    file(MAKE_DIRECTORY ${doku})
    file(COPY_FILE ${CPACK_DIZUVO_PAKETQUELLEN}/copyright ${doku}/copyright)
    configure_file(${CPACK_DIZUVO_PAKETQUELLEN}/changelog.Debian.in ${doku}/changelog.Debian @ONLY)

    file(GLOB_RECURSE handbuch ${wurzel}/share/man/*)
    foreach(datei IN LISTS handbuch ITEMS ${doku}/changelog.Debian)
        if(NOT datei MATCHES "\\.gz$")
            # -n keeps name and time out of the archive, so equal input packs equally.
            execute_process(COMMAND ${GZIP} -9nf ${datei} COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
    file(CHMOD_RECURSE ${doku} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
endforeach()
