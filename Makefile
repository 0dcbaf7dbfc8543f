# For developers; the README's two commands are ./play.sh and ./test.sh, which need no make.
JOBS ?= $(shell nproc)
export JOBS

.PHONY: play test setup release debug bench fuzz clean

setup:
	@bash scripts/setup.sh

release: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: setup
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

play:
	./play.sh

test:
	./test.sh

bench: release
	bash scripts/run-bench.sh build/release

# The save loader under libFuzzer (clang, ASan, UBSan) for SECONDS seconds; prints the
# executions reached. A finding is kept under build/fuzz/findings.
SECONDS ?= 60
fuzz: setup
	bash fuzz/run-fuzz.sh $(SECONDS)

clean:
	rm -rf build
