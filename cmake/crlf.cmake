# Writes INPUT to OUTPUT with CR LF line ends, for text a Windows editor or the
# command interpreter reads. Sources keep LF; the zip gets the converted copies.
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
