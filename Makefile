# The README's commands: `make run` and `make test` (and `make bench`, `make package`).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test bench package fuzz build bootstrap clean

bootstrap:
	scripts/bootstrap

build: bootstrap
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/kalvori

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The benchmarks are built for the highest processor level of the machine they run on.
bench: bootstrap
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DKALVORI_BUILD_BENCH=ON -DKALVORI_BUILD_TESTS=OFF \
	    -DVUM_PROCESSOR_LEVEL=$$(scripts/processor-level)
	cmake --build $(BUILD_DIR)-bench -j $(JOBS) --target bench_all
	cmake --build $(BUILD_DIR)-bench --target run_benchmarks

# The Debian package of the program, the tool and the library, in $(BUILD_DIR).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Each fuzz target runs FUZZ_SECONDS (default 600); see scripts/fuzz.
fuzz:
	scripts/bootstrap fuzz
	scripts/fuzz

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench build-fuzz
