# Set-up and everyday commands; each installs what is missing, configures and builds.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench fuzz install package format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/quvlogo/QuvLogo ]; then $(BUILD)/quvlogo/QuvLogo $(ARGS); \
	else $(BUILD)/quvlogo-tool/quvlogo-tool --help; fi

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps --bench
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUV_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target quv_bench saver_bench settings_bench export_bench \
		conversion_bench load_bench import_bench disk_bench QuvLogoSaver saver_x11_probe
	@$(BUILD)-bench/bench/quv_bench
	@$(BUILD)-bench/bench/saver_bench
	@$(BUILD)-bench/bench/settings_bench
	@$(BUILD)-bench/bench/export_bench
	@$(BUILD)-bench/bench/conversion_bench
	@$(BUILD)-bench/bench/load_bench
	@$(BUILD)-bench/bench/import_bench
	@$(BUILD)-bench/bench/disk_bench
	@bench/saver_load.sh $(BUILD)-bench/quvlogosaver/QuvLogoSaver \
		$(BUILD)-bench/tests/quvlogosaver/saver_x11_probe

fuzz:
	@scripts/install-deps --fuzz
	@CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DQUV_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)
	@scripts/run-fuzzers $(BUILD)-fuzz $(or $(FUZZ_SECONDS),60)

install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The .deb, built for /usr with Debian's hardening flags: $(BUILD)-package/quvlogo_*.deb.
package: deps
	@CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B $(BUILD)-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-package -j $(JOBS) --target QuvLogo QuvLogoSaver quvlogo-tool \
	  quv_package_files quv_changelog
	@cd $(BUILD)-package && cpack -G DEB >/dev/null
	@ls $(BUILD)-package/quvlogo_*.deb

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-asan $(BUILD)-package
