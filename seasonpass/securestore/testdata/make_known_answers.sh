#!/usr/bin/env bash
# Writes known_answers.txt: stored texts made by the openssl command line alone, from plaintext
# streams written out byte by byte here, under the test key and salt of data/resources/SecureStore.json.
# Each line is "kind value stored-text": an int in decimal, a text as the hex of its UTF-8 ("-"
# for the empty text). Run it from this folder; it needs OpenSSL 3 and xxd.
set -euo pipefail
password=1234567890123456
salt=0102030405060708
derived=$(openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt "pass:$password" -kdfopt "hexsalt:$salt" \
    -kdfopt iter:1000 PBKDF2 | tr -d ':\n')
key=${derived:0:64}
iv=${derived:64:32}

header=0001000000FFFFFFFF0100000000000000
# SystemClassWithMembersAndTypes, object 1, "System.Int32" with one member "m_value", Primitive Int32.
int_root() { echo "${header}04010000000C53797374656D2E496E74333201000000076D5F76616C75650008${1}0B"; }
# BinaryObjectString, object 1, a one-byte length (texts under 128 bytes).
text_root() { printf '%s0601000000%02X%s0B' "$header" "$((${#1} / 2))" "$1"; }

stored() { echo -n "$1" | xxd -r -p | openssl enc -aes-256-cbc -K "$key" -iv "$iv" -base64 -A; }

{
    echo "int 1234567 $(stored "$(int_root 87D61200)")"
    echo "int -2147483648 $(stored "$(int_root 00000080)")"
    echo "text $(echo -n 'Gems,60;' | xxd -p) $(stored "$(text_root "$(echo -n 'Gems,60;' | xxd -p)")")"
    echo "text - $(stored "$(text_root '')")"
    echo "text $(echo -n 'Gemme €5' | xxd -p) $(stored "$(text_root "$(echo -n 'Gemme €5' | xxd -p)")")"
} > known_answers.txt
