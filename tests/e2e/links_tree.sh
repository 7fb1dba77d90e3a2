# The files the favourites, hyperlink and search scripts work on, laid out in the scratch home
# directory (drive C:).
mkdir -p Docs/Games Links Tree/Sub1 Tree/Sub2
printf 'Read this first.\r\n' > Docs/readme.txt
printf 'Notes.\r\n' > Docs/notes.txt
: > Tree/top.exe
: > Tree/Sub1/one.exe
: > Tree/Sub2/two.com
: > Tree/Sub2/skip.txt
: > Tree/Sub2/three.exe
