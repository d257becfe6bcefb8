#!/bin/sh
# Runs a test program that starts JACK servers apart from the machine's own JACK state. JACK
# keeps its server table, sockets, semaphores and metadata database in /dev/shm: other servers
# there can fill the table ("Too many servers already active"), and a half-created database
# hangs every new client. As root (as CI runs), the program gets a mount namespace of its own
# with an empty /dev/shm, which goes away with it, so it neither sees nor leaves such state.
# Elsewhere it runs as it is, and a server that will not start says why in jackd's own words.
if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
  exec unshare --mount --propagation private sh -c \
    'mount -t tmpfs -o mode=1777 tonewell-shm /dev/shm && exec "$@"' fresh-dev-shm "$@"
fi
exec "$@"
