#!/usr/bin/env bash
# Builds the Debian package of Velmora (velmora_<version>_<architecture>.deb) in build-package/
# from the sources as they are: an optimised build without the tests, installed into /usr by
# CPack, its dependencies found from the shared libraries the program links.
# Usage: scripts/package.sh      then, as root: apt-get install ./build-package/velmora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) finds the dependencies; CPack asks `file` which files are programs.
scripts/setup.sh dpkg-dev file
# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound
# at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
    -DVELMORA_BUILD_GUI=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-package -j "$(nproc)"
rm -f build-package/velmora_*.deb
(cd build-package && cpack -G DEB)

package=$(ls build-package/velmora_*.deb)
echo
dpkg-deb --info "$package"
echo
echo "Built $package; install it with: apt-get install ./$package"
