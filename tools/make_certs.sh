#!/usr/bin/env bash
# Makes a private certificate authority and a server certificate for
# 127.0.0.1 and localhost in the given folder (ca.pem, server.pem,
# server.key), for the test servers and the demo. Kept while they are valid
# now and for another day; otherwise made again, so that a run started a
# month later, or with the clock set back, is not refused by its own server.
set -euo pipefail
dir=${1:?folder}
mkdir -p "$dir"
cd "$dir"
if [ -f ca.pem ] && [ -f server.pem ] && [ -f server.key ] &&
    openssl verify -CAfile ca.pem server.pem >/dev/null 2>&1 &&
    openssl x509 -in ca.pem -noout -checkend 86400 >/dev/null &&
    openssl x509 -in server.pem -noout -checkend 86400 >/dev/null; then
    exit 0
fi
openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Qalbenta Local Authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server.key -out server.csr 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' >server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 -extfile server.ext \
    -out server.pem 2>/dev/null
rm -f server.csr server.ext ca.srl
chmod 600 server.key ca.key
