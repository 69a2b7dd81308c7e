# Writes the index of a daily update: cmake -DINDEX=index.xml -DFILES=a;b -P DailyIndex.cmake
set(entries)
foreach(file ${FILES})
    cmake_path(GET file FILENAME name)
    file(MD5 ${file} digest)
    file(SIZE ${file} size)
    string(APPEND entries "  <file name=\"${name}\" md5=\"${digest}\" size=\"${size}\"/>\n")
endforeach()
file(WRITE ${INDEX} "<files>\n${entries}</files>\n")
