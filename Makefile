# Quick start: `make run` builds and starts the game; `make test` builds and runs every test.
# Both install the Debian packages that are missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test test-sanitize fuzz bench web web-serve web-test clean

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFTYARD_WERROR=ON $(CMAKE_FLAGS) > $(BUILD).configure.log 2>&1 || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/liftyard play

test: build
	@cd $(BUILD) && ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# Leaks inside the software GL driver are the driver's own (tests/sanitize/lsan.supp); every other leak fails.
test-sanitize:
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 $(MAKE) --no-print-directory test BUILD=build-sanitize CMAKE_FLAGS="-DLIFTYARD_SANITIZE=ON -DLIFTYARD_BENCH=OFF"

# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS on a copy of its corpus.
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFTYARD_FUZZ=ON -DLIFTYARD_BENCH=OFF > build-fuzz.configure.log 2>&1 || (cat build-fuzz.configure.log; exit 1)
	@cmake --build build-fuzz -j $(JOBS) --target FuzzSceneLoader FuzzSimEvents FuzzContentPaths
	@bash tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	@bash bench/run.sh $(BUILD)

# The browser build: build-web/index.html with the game's .js, .wasm and packed assets, made with
# Debian's emscripten and SDL2, Bullet, SQLite, zlib and libpng compiled from Debian's sources into
# WEB_DEPS. The sounds and textures come from the desktop build's generators.
WEB_DEPS ?= .cache/web-deps
WEB_PORT ?= 8080
web: configure
	@JOBS=$(JOBS) bash tools/install-deps-web.sh $(WEB_DEPS) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target sounds textures > /dev/null
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIFTYARD_WERROR=ON \
	  -DLIFTYARD_WEB_DEPS=$(abspath $(WEB_DEPS)) -DLIFTYARD_WEB_GENERATED=$(abspath $(BUILD))/generated \
	  > build-web.configure.log 2>&1 || (cat build-web.configure.log; exit 1)
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# Serves the browser build on this machine only: open http://127.0.0.1:$(WEB_PORT)/
web-serve: web
	@echo "Liftyard in the browser: http://127.0.0.1:$(WEB_PORT)/"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

# The browser test: the page in headless Chromium held as a phone, driven by touch
# (web/page_test.mjs); its screenshots and measured figures go to build-web/page-test/.
web-test: web
	@node web/page_test.mjs build-web build-web/page-test

clean:
	rm -rf build build-sanitize build-fuzz build-web
