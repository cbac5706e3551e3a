# Set-up and everyday commands; each installs what is missing, configures and builds.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench fuzz install format clean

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

bench: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUV_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target quv_bench saver_bench settings_bench import_bench
	@$(BUILD)-bench/bench/quv_bench
	@$(BUILD)-bench/bench/saver_bench
	@$(BUILD)-bench/bench/settings_bench
	@$(BUILD)-bench/bench/import_bench

fuzz:
	@scripts/install-deps --fuzz
	@CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DQUV_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)
	@scripts/run-fuzzers $(BUILD)-fuzz $(or $(FUZZ_SECONDS),60)

install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-asan
