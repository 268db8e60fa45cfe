# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
# Both install what is missing (Debian packages, npm packages) before they build.

BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all preparar build run test test-nativo test-web test-e2e clean

all: build

preparar:
	@bash scripts/preparar.sh

build: preparar
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/ejecutar.sh $(BUILD)

test: build
	@bash scripts/probar.sh $(BUILD)

# Pieces of `make test`, for developers who already ran `make build`.
test-nativo:
	@bash scripts/probar.sh $(BUILD) nativo
test-web:
	@bash scripts/probar.sh $(BUILD) web
test-e2e:
	@bash scripts/probar.sh $(BUILD) e2e

clean:
	rm -rf $(BUILD) web/dist
