# Compresses IN into OUT (gzip), with a fixed time stamp so the same page gives the same file.
file(ARCHIVE_CREATE OUTPUT "${OUT}" PATHS "${IN}" FORMAT raw COMPRESSION GZip MTIME 0)
