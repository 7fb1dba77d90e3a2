# Where `cmake --install` puts things, relative to the prefix. Libraries always go to lib/: the
# programs load liblinepak.so from ../lib beside them, and find it and libvbhost.so there through
# their run path, so an installed tree works wherever its prefix is.
set(KVML_VERSION 0.1.0)
set(KVML_INSTALL_BINDIR bin)
set(KVML_INSTALL_LIBDIR lib)
set(KVML_INSTALL_INCLUDEDIR include)
set(KVML_INSTALL_DATADIR share/kvml)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${KVML_INSTALL_LIBDIR}")
# The directories the install makes are rwxr-xr-x whatever the installer's umask: under umask 000
# they would be writable by everyone.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Installs a program into bin/, beside kvml, which finds its companion programs there.
function(kvml_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${KVML_INSTALL_BINDIR})
endfunction()
