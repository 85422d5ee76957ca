# Sourced by CI and the Windows scripts: teil NAME COMMAND... runs the command between two
# lines that name it, the second with how long it took, and returns the command's status.
teil() {
    local name=$1 status=0 anfang=$SECONDS
    shift
    echo "=== $name"
    "$@" || status=$?
    echo "=== $name: $((SECONDS - anfang)) s"
    return "$status"
}
