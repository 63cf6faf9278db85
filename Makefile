# Two commands on a fresh Debian 12 machine:
#   make run   installs what is missing, builds and starts Kestrolin on the example design
#   make test  installs what is missing, builds with ASan+UBSan and runs every test
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: deps run build test build-test bench fuzz tsan clean

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROLIN_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	bash scripts/run-example build

# The sanitizer builds keep line tables only (-g1): their reports name the
# file and line of every frame, and they compile in half the time of -g.
build-test: deps
	cmake -S . -B build-test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DKESTROLIN_SANITIZE=ON -DKESTROLIN_BENCH=ON
	cmake --build build-test -j $(JOBS)

# The fuzz targets are built too: the suite runs each of them for a minute.
# GUI tests mostly wait for their windows: as many of them as there are
# cores run beside as many other tests (tests/CMakeLists.txt).
test: build-test fuzz
	printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [{"id": "0", "slots": %d}]}]}\n' \
	  $(JOBS) > build-test/displays.json
	ctest --test-dir build-test --output-on-failure -j $$(( 2 * $(JOBS) )) \
	  --resource-spec-file $(CURDIR)/build-test/displays.json --timeout 600

# The simulation tests again under ThreadSanitizer, half as many at once:
# each runs several threads that ThreadSanitizer slows many times over. Its
# builds also give a model call 15 s instead of 3 s before it counts as one
# that does not return, so that a heavy example's call on a busy machine is
# not taken for a hang.
TSAN_JOBS ?= $(shell echo $$(( ($(JOBS) + 1) / 2 )))
tsan: deps
	cmake -S . -B build-tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DKESTROLIN_TSAN=ON
	cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS=suppressions=$(CURDIR)/tests/fixtures/tsan.supp \
	  ctest --test-dir build-tsan --output-on-failure -j $(TSAN_JOBS) -L threads

# The tests stay on: the run benchmark drives the test models.
bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKESTROLIN_TESTS=ON -DKESTROLIN_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	bash scripts/run-benchmarks build-bench

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DKESTROLIN_TESTS=OFF -DKESTROLIN_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

clean:
	rm -rf build build-test build-tsan build-bench build-fuzz
