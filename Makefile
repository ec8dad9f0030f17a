# Two commands: `make run` builds and starts the program, `make test` builds
# with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test (the
# fuzz targets' seeds and reproducers included). `make fuzz` builds the
# libFuzzer targets with clang into build/fuzz/fuzzers (see fuzz/README.md).
JOBS ?= $(shell nproc)

.PHONY: run test setup release asan bench fuzz clean

setup:
	@scripts/setup

release: setup
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQWK_TESTS=OFF >/dev/null
	cmake --build build/release -j $(JOBS)

asan: setup
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQWK_SANITIZE=ON >/dev/null
	cmake --build build/asan -j $(JOBS)

run: release
	scripts/run build/release/bin

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS)

bench: release
	cmake --build build/release --target benchmarks -j $(JOBS)

fuzz: setup
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)"; exit 1; }
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DQWK_FUZZ=ON >/dev/null
	cmake --build build/fuzz --target fuzzers -j $(JOBS)

clean:
	rm -rf build
