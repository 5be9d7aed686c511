#!/bin/sh
# Makes, in directory $1, a certificate authority for the transport's tests alone and a
# certificate for 127.0.0.1 and localhost that it signs: the tests' TLS server shows that
# certificate, and the transport under test is told to trust that authority. The authority's key
# is thrown away once it has signed, so nothing else can ever carry its name.
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"
# openssl tells what it did on stderr; that is shown only when it fails.
quietly() {
    "$@" >openssl.log 2>&1 || { cat openssl.log >&2; exit 1; }
}
key="-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
quietly openssl req -x509 $key -keyout ca-key.pem -out ca.pem -days 3650 \
    -subj "/CN=Kargolek test authority"
quietly openssl req -new $key -keyout server-key.pem -out server.csr -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost"
quietly openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -set_serial 2 -days 3650 \
    -copy_extensions copy -out server.pem
rm -f ca-key.pem server.csr openssl.log
