# Two commands: `make run` builds and starts the program, `make test` builds
# with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test setup release asan bench clean

setup:
	@scripts/setup

release: setup
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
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

clean:
	rm -rf build
