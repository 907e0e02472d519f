# Run by CPack in its staging folder: the manual page and the changelog compressed as Debian
# wants them, without a time stamp so that the package is the same at every build.
file(GLOB_RECURSE documents
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/tikovec/changelog)
if(NOT documents)
    message(FATAL_ERROR "No manual page or changelog under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(document ${documents})
    execute_process(COMMAND gzip -9nf ${document} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip failed on ${document}")
    endif()
endforeach()
