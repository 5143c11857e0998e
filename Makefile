# Entry points for players and maintainers; see README.md.
JOBS ?= $(shell nproc)

.PHONY: deps configure-release run release install deb test bench fuzz kill-test screenshots levels verify-levels clean

deps:
	@scripts/install-deps

configure-release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

release: configure-release
	@cmake --build build/release -j $(JOBS)

# Only the game and what it reads (art, sounds, deal database): no tests, benchmarks or development tools.
run: configure-release
	@cmake --build build/release --target spider -j $(JOBS)
	./build/release/spider $(ARGS)

# The game, its assets, desktop entry, icons, metainfo and manual under PREFIX (and DESTDIR, when set).
PREFIX ?= /usr/local
install: configure-release
	@cmake --build build/release --target spider -j $(JOBS)
	cmake --install build/release --prefix $(PREFIX)

# A Debian package of the same files under /usr, into build/deb, checked by unpacking it and running it there.
deb: configure-release
	@cmake --build build/release --target spider -j $(JOBS)
	@rm -rf build/deb
	cd build/release && cpack -G DEB -B $(CURDIR)/build/deb
	packaging/check-deb build/deb/*.deb

test: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPIDER_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: release
	@cmake --build build/release --target benchmarks -j $(JOBS)
	cd build/release && SPIDER_ASSETS=$(CURDIR)/build/release/assets ./bench/run-benchmarks

# Every fuzz target for FUZZ_SECONDS (libFuzzer, clang, with the sanitizers), JOBS at a time; findings go to
# build/fuzz/findings/<target>, the grown corpora stay in build/fuzz/corpus for the next run.
FUZZ_SECONDS ?= 600
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPIDER_FUZZ=ON >/dev/null
	@cmake --build build/fuzz --target spider-fuzz -j $(JOBS)
	fuzz/run-fuzzers build/fuzz $(FUZZ_SECONDS) $(JOBS) $(TARGETS)

# The game killed at random moments while it plays, saves and finishes games, KILL_ROUNDS times, restarted and
# checked after each kill (the suite runs a few rounds of the same test).
KILL_ROUNDS ?= 1000
kill-test: configure-release
	@cmake --build build/release --target tests_e2e -j $(JOBS)
	cd build/release && SPIDER_KILL_ROUNDS=$(KILL_ROUNDS) SPIDER_ASSETS=$(CURDIR)/build/release/assets \
		SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ./tests/tests_e2e --gtest_filter='KillTest.*'

# A picture of every screen in portrait and landscape, taken through the headless driver, into build/screenshots
# (emptied first, so that every picture there is of this build).
screenshots: configure-release
	@cmake --build build/release --target tests_e2e tests_sdk -j $(JOBS)
	@rm -rf build/screenshots && mkdir -p build/screenshots
	cd build/release && SPIDER_ASSETS=$(CURDIR)/build/release/assets SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
		SPIDER_SCREENSHOTS=$(CURDIR)/build/screenshots ./tests/tests_e2e --gtest_filter='ScreenshotTour.*:PhoneAdsTest.*'
	cd build/release && SPIDER_ASSETS=$(CURDIR)/build/release/assets SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
		SPIDER_SCREENSHOTS=$(CURDIR)/build/screenshots ./tests/tests_sdk --gtest_filter='CrossPromotionTest.TheQuitWindow*'

# Fills the level files with solved deals (ARGS="--threads 6" etc.); an interrupted run resumes where it stopped.
levels:
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release --target levelgen -j $(JOBS)
	./build/release/tools/levelgen/levelgen $(ARGS)

# Replays every recorded solution of every level file through the game's rules, in JOBS worker processes.
verify-levels: release
	@cmake --build build/release --target levelverify -j $(JOBS)
	SPIDER_ASSETS=build/release/assets ./build/release/tools/levelverify/levelverify --jobs $(JOBS) assets/dev/Level_Json/*.txt

clean:
	rm -rf build
