# The two commands of the README:
#   make play   build what playing needs and open the magazine
#   make test   build everything and run every test, then again under the sanitizers
# Both first install the Debian packages they lack.

BUILD ?= build
# make bench BENCH=desktop runs bench/bench_desktop.cpp alone, BENCH=web the
# web page beside an emulator page (bench/web).
BENCH ?= *
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

# The web page's build (make web): build-web/site/ and build-web/quillory.html.
WEB ?= $(BUILD)-web
# Emscripten's compiler loads Debian's node modules (acorn) from
# /usr/share/nodejs, which a Node other than Debian's does not search.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: all play test build configure deps deps-test bench fuzz install package release \
        screenshots clean web web-bench

all: build

deps:
	@scripts/install-deps.sh build

deps-test:
	@scripts/install-deps.sh test

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the launcher, the two programs and the disk, a few lines on the
# screen: the compiler's output goes to $(BUILD)/play-build.log, shown when
# the build fails.
PLAY_TARGETS = quillory guide story disk
play: deps configure
	@echo "Building the magazine (the compiler's output is in $(BUILD)/play-build.log)..."
	@cmake --build $(BUILD) -j $(JOBS) --target $(PLAY_TARGETS) >$(BUILD)/play-build.log 2>&1 || \
	  { tail -n 30 $(BUILD)/play-build.log; echo "The build failed: see $(BUILD)/play-build.log"; exit 1; }
	@echo "Opening the magazine: $(BUILD)/bin/quillory"
	@$(BUILD)/bin/quillory

# The magazine in a web page, from the same program code and the disk of the
# ordinary build.
web: build
	@scripts/install-deps.sh web
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release \
	    -DQUILLORY_WEB_DISK=$(abspath $(BUILD))/disk >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB) -j $(JOBS)

# The web benchmark's emulator page (bench/web/package-lock.json).
web-bench: $(BUILD)-bench/bench/web-bench/node_modules/.package-lock.json
$(BUILD)-bench/bench/web-bench/node_modules/.package-lock.json: bench/web/package.json bench/web/package-lock.json
	@mkdir -p $(BUILD)-bench/bench/web-bench
	@cp bench/web/package.json bench/web/package-lock.json $(BUILD)-bench/bench/web-bench/
	@cd $(BUILD)-bench/bench/web-bench && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error

# Every suite and the fuzz targets' saved inputs, twice: in the ordinary build,
# then in $(BUILD)-sanitize, everything built again under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails its test.
test: deps-test configure
	@cmake --build $(BUILD) -j $(JOBS)
	@$(MAKE) --no-print-directory web
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_SANITIZE=ON \
	    $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps.sh bench
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DQUILLORY_BENCH=ON \
	    -DQUILLORY_WEB_BUILD=$(abspath $(WEB)) >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@case "$(BENCH)" in web | "*") $(MAKE) --no-print-directory web web-bench ;; esac
	@for b in $(BUILD)-bench/bench/bench_$(BENCH); do [ -x "$$b" ] && "$$b"; done

fuzz:
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)

# PREFIX (default /usr/local) and DESTDIR are honoured.
install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package in build/package/: apt install ./build/package/quillory_*.deb
package: build
	@rm -rf $(BUILD)/package
	@cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake >/dev/null
	@ls $(BUILD)/package/*.deb

# The release in $(BUILD)/release/: both Debian packages, the web site as a
# zip, the single file, each named with the version, and their SHA256SUMS.
# dpkg-dev first, so that the packages' dependencies are worked out as the
# build is configured.
release:
	@scripts/install-deps.sh release
	@$(MAKE) --no-print-directory web
	@scripts/release.sh $(BUILD) $(WEB) $(BUILD)/release

# The README's pictures in docs/images/, from the headless runners.
screenshots: build
	@scripts/screenshots.sh $(BUILD) docs/images

clean:
	@rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-bench $(BUILD)-fuzz $(WEB)
