# The two commands a new user needs: `make run` and `make test`.
# Every other target is a step of those two or a tool for developers.

# What building and running the programs needs: the compiler, CMake, Ninja, Qt and the font the
# screen is drawn in. `make run` and `make build` install these alone.
RUN_PACKAGES := cmake ninja-build g++ qt6-base-dev fonts-liberation libacl1-dev
# What the tests, the benchmarks, the fuzz targets and the format check need besides.
TEST_PACKAGES := clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
                 xdotool imagemagick x11-utils desktop-file-utils poppler-utils faketime clang-format \
                 python3-xdg libglib2.0-bin python3-icalendar acl xclip gnumeric radicale \
                 python3-caldav hicolor-icon-theme shared-mime-info xdg-utils x11-xserver-utils \
                 at-spi2-core dbus-x11 python3-pyatspi
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
# How long `make fuzz` runs each fuzz target.
FUZZ_SECONDS ?= 60

.PHONY: run test build deps deps-test bench fuzz clean format format-check dist

# Installs those of the packages $(1) that are missing, after one `apt-get update`. What apt
# says is shown only when it fails.
define install_missing
missing=$$(for p in $(1); do \
    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
  done); \
if [ -n "$$missing" ]; then \
  echo "Installing:" $$missing; \
  log=$$(mktemp); \
  if ! { $(SUDO) apt-get -o DPkg::Lock::Timeout=600 update -qq && \
         DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get -o DPkg::Lock::Timeout=600 \
           install -y -qq $$missing; } >"$$log" 2>&1; then \
    cat "$$log"; rm -f "$$log"; exit 1; \
  fi; \
  rm -f "$$log"; \
fi
endef

deps:
	@$(call install_missing,$(RUN_PACKAGES))

deps-test:
	@$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))

# The programs alone, in Release: no test, benchmark or fuzz target.
build: deps
	@cmake --log-level=WARNING -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUTYLOOM_TESTS=OFF
	@cmake --build build -j $(JOBS)

run: build
	./build/bin/dutyloom

# The distribution that setup installs from: the programs and their installation script.
dist: build
	tools/assemble_dist.sh build/bin build/dist

# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps-test
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUTYLOOM_SANITIZE=ON -DDUTYLOOM_TESTS=ON
	cmake --build build-test -j $(JOBS)
	# The benchmarks are not run here, but built, so that a change that breaks one is seen.
	cmake --build build-test -j $(JOBS) --target benchmarks
	cd build-test && ctest --output-on-failure -j $(JOBS) --timeout 300

# The benchmarks measure a Release build of their own, beside the programs' one.
bench: deps-test
	cmake --log-level=WARNING -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUTYLOOM_TESTS=ON
	cmake --build build-bench -j $(JOBS) --target benchmarks
	for b in build-bench/bin/bench_*; do $$b; done

fuzz: deps-test
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUTYLOOM_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh fuzz/run_fuzzers.sh build-fuzz fuzz/corpus

# Every C++ source of the project, as clang-format sees it.
FORMAT_FILES = git ls-files '*.cpp' '*.h'

format: deps-test
	$(FORMAT_FILES) | xargs clang-format -i

format-check: deps-test
	$(FORMAT_FILES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-test build-bench build-fuzz
