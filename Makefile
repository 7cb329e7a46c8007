# The two everyday commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
WERROR ?= OFF
ARGS ?=

.PHONY: deps run test test-asan bench fuzz fuzz-build monkey check format clean

deps:
	@./scripts/install-deps.sh

build/release/CMakeCache.txt:
	cmake --preset release -DSV_WERROR=$(WERROR) >/dev/null

build/debug/CMakeCache.txt:
	cmake --preset debug -DSV_WERROR=$(WERROR) >/dev/null

build/asan/CMakeCache.txt:
	cmake --preset asan -DSV_WERROR=$(WERROR) >/dev/null

run: deps build/release/CMakeCache.txt
	cmake --build build/release -j$(JOBS) --target sirenville
	./build/release/app/sirenville $(ARGS)

test: deps build/debug/CMakeCache.txt
	cmake --build build/debug -j$(JOBS)
	ctest --test-dir build/debug -j$(JOBS) --output-on-failure

test-asan: deps build/asan/CMakeCache.txt
	cmake --build build/asan -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/asan -j$(JOBS) --output-on-failure

bench: deps build/release/CMakeCache.txt
	cmake --build build/release -j$(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.5; done

# The content fuzzers (clang, libFuzzer): FUZZ_SECONDS per harness, FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= $(JOBS)

build/fuzz/CMakeCache.txt:
	cmake --preset fuzz -DSV_WERROR=$(WERROR) >/dev/null

fuzz-build: deps build/fuzz/CMakeCache.txt
	cmake --build build/fuzz -j$(JOBS) --target fuzzers

fuzz: fuzz-build
	tools/fuzz/run-fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Random touches over every shipped scene in release, checking where everything comes to rest:
# make monkey SEED=7 TOUCHES=1000000 (a broken invariant names the stream that replays it).
SEED ?= 1
TOUCHES ?= 100000
monkey: deps build/release/CMakeCache.txt
	cmake --build build/release -j$(JOBS) --target sirenville_monkey
	./build/release/tools/monkey/sirenville_monkey --seed $(SEED) --touches $(TOUCHES)

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
