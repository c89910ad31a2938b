# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
CI ?= false
ifeq ($(CI),true)
WERROR := ON
else
WERROR := OFF
endif
CCACHE := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# New build folders use Ninja when it is there; a folder keeps the generator it was made with.
NINJA := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)
generator = $(if $(wildcard $(1)/CMakeCache.txt),,$(NINJA))

.PHONY: deps build run test release-check bench fuzz crash-points soak format format-check content install deb test-deb web web-serve web-test clean

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B build $(call generator,build) -DCMAKE_BUILD_TYPE=Release -DCW_WERROR=$(WERROR) $(CCACHE)
	cmake --build build -j $(JOBS)

run: build
	./build/crosswheel

test: deps
	cmake -S . -B build-test $(call generator,build-test) -DCMAKE_BUILD_TYPE=Debug -DCW_SANITIZE=ON -DCW_WERROR=$(WERROR) -DCW_BENCH=OFF $(CCACHE)
	cmake --build build-test -j $(JOBS)
	# Two slots more than cores: the network and soak tests spend most of their time waiting.
	cd build-test && ctest --output-on-failure -j $$(( $(JOBS) + 2 )) --timeout 600

# Release with the golden playthrough and the layer check only (no test suite, no benchmarks):
# what CI builds to catch warnings and value changes that only the optimiser shows.
release-check: deps
	cmake -S . -B build-release-check $(call generator,build-release-check) -DCMAKE_BUILD_TYPE=Release -DCW_WERROR=$(WERROR) -DCW_TESTS=OFF -DCW_GOLDEN=ON -DCW_BENCH=OFF $(CCACHE)
	cmake --build build-release-check -j $(JOBS) --target golden_tests crosswheel
	cd build-release-check && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in build/bench/*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# Installs the Release build: `make install PREFIX=/usr DESTDIR=/tmp/stage` stages a copy that runs.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# The Debian package build-deb/crosswheel_<version>_<arch>.deb, built by debhelper (debian/) from a
# clean copy of the tracked files, changes not yet committed included. Debhelper gives the build
# its own home, so ccache is told where its cache is.
deb:
	@bash tools/install-deps.sh debhelper dpkg-dev lintian
	rm -rf build-deb
	mkdir -p build-deb/src
	tree=$$(git stash create) && git archive "$${tree:-HEAD}" | tar -x -C build-deb/src
	cd build-deb/src && $(if $(CCACHE),CCACHE_DIR="$$(ccache -k cache_dir)") \
	  DEB_BUILD_OPTIONS="parallel=$(JOBS) noddebs" dpkg-buildpackage -b -us -uc \
	  > ../build.log 2>&1 || { tail -n 60 ../build.log; echo "deb: failed, whole log in build-deb/build.log"; exit 1; }
	@ls build-deb/*.deb

# Builds the package, checks it with lintian, installs it with apt, plays three levels from the
# installed files, purges it and checks that nothing of it is left.
test-deb: deb
	bash tests/packaging/deb_install.sh build-deb

# Regenerates the committed level content under assets/ (deterministic: same inputs, same bytes).
content: build
	./build/levelgen --out assets --threads $(JOBS)
	./build/levelcheck assets

# Kills the Release game at every store commit point of a 50-level autoplay and quits it every
# 0.1 s of game time, restarting each time; checks that progress never goes back. Then the same
# from level 12 over the daily puzzle the bot plays there.
crash-points: build
	JOBS=$(JOBS) bash tools/crash_points.sh build/crosswheel 50
	JOBS=$(JOBS) FROM=11 bash tools/crash_points.sh build/crosswheel 2

# The whole campaign autoplayed under the sanitizers with the bot's soak moves (boosters, leaving
# and resuming levels, replays from the level list, the daily puzzle, ads), memory watched
# (tools/soak.sh); `make soak SOAK_LEVELS=200` plays the slice the test suite runs.
SOAK_LEVELS ?= 7000
soak: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCW_SANITIZE=ON -DCW_WERROR=$(WERROR) -DCW_BENCH=OFF $(CCACHE)
	cmake --build build-test -j $(JOBS) --target crosswheel
	bash tools/soak.sh build-test/crosswheel $(SOAK_LEVELS) --soak --stats

# Every fuzz target for FUZZ_SECONDS each (clang and libFuzzer; see fuzz/CMakeLists.txt).
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) bash fuzz/run.sh $(FUZZ_SECONDS)

# The game in a web page: build-web/site/ (index.html, the module and its data), built with
# Debian's emscripten from the same sources; the pictures and the word list come from the
# desktop build's tools. The host's node may not search Debian's node modules by itself.
WEB_ENV := NODE_PATH=/usr/share/nodejs
web: deps
	@bash tools/install-deps.sh emscripten
	cmake -S . -B build $(call generator,build) -DCMAKE_BUILD_TYPE=Release -DCW_WERROR=$(WERROR) $(CCACHE)
	cmake --build build -j $(JOBS) --target cw_assets cw_web_definitions
	$(WEB_ENV) emcmake cmake -S tools/web -B build-web $(call generator,build-web) -DCMAKE_BUILD_TYPE=Release \
	  -DCW_WERROR=$(WERROR) -DCW_HOST_ASSETS=$(CURDIR)/build/assets $(CCACHE)
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

# Serves build-web/site/ on http://127.0.0.1:8000/ (PORT=... for another; Ctrl+C stops it).
PORT ?= 8000
web-serve:
	python3 tools/web/serve.py build-web/site --port $(PORT)

# Plays the page in headless Chromium: the notice, level 1 by mouse and keys, a reload, a word of
# level 2 by touch, screenshots in build-web/screenshots/.
web-test: web
	@bash tools/install-deps.sh chromium chromium-driver python3-selenium
	bash tools/web/run_web_test.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails when a tracked source differs from .clang-format.
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-test build-release-check build-fuzz build-deb build-web
