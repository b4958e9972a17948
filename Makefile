# The two commands a new user needs: `make run` and `make test`.
# Every other target is a step of those two or a tool for developers.

PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-liberation xvfb xauth xdotool imagemagick x11-utils \
            desktop-file-utils poppler-utils faketime clang-format python3-xdg libglib2.0-bin
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
# How long `make fuzz` runs each fuzz target.
FUZZ_SECONDS ?= 60

.PHONY: run test build deps bench fuzz clean format format-check dist

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get -o DPkg::Lock::Timeout=600 update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get -o DPkg::Lock::Timeout=600 install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

run: build
	./build/bin/dutyloom

# The distribution that setup installs from: the programs and their installation script.
dist: build
	tools/assemble_dist.sh build/bin build/dist

# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUTYLOOM_SANITIZE=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	cmake --build build -j $(JOBS) --target benchmarks
	for b in build/bin/bench_*; do $$b; done

fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUTYLOOM_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh fuzz/run_fuzzers.sh build-fuzz fuzz/corpus

# Every C++ source of the project, as clang-format sees it.
FORMAT_FILES = git ls-files '*.cpp' '*.h'

format: deps
	$(FORMAT_FILES) | xargs clang-format -i

format-check: deps
	$(FORMAT_FILES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-test build-fuzz
