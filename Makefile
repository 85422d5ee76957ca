BUILD ?= build
JOBS ?= $(shell nproc)
# Messages per kind and seed in the key search's table of solved shares, which bench/tafel.sh
# runs side by side, two cores each; its aims are judged on 20 from two seeds, which took 40
# minutes on 15 cores (up to an hour and a half if every search ran to its deadline).
NACHRICHTEN ?= 10
SAATEN ?= 1,2

.PHONY: all deps configure build run test bench package format clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/ui/dizuvo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	./$(BUILD)-bench/bench/machine_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen ./$(BUILD)-bench/bench/window_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen ./$(BUILD)-bench/bench/suchdialog_bench
	bash bench/text_gegen_tr.sh ./$(BUILD)-bench/cli/dizuvo-text
	./$(BUILD)-bench/bench/suche_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
	bash bench/tafel.sh $(BUILD)-bench $(SAATEN) $(NACHRICHTEN)
	./$(BUILD)-bench/bench/erste_stufe_rang
	./$(BUILD)-bench/bench/falsche_schluessel

package: build
	bash scripts/install-deps.sh paket
	cd $(BUILD) && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-bench
