# The project's libraries, lowest layer first: one top-level folder each, with the project libraries it
# uses directly (their own dependencies come with them). This is the one list of the layers: the root
# adds the folders in this order, the tests, the benchmarks and the game link from it, and the lint
# stage's layering check (scripts/check-layers.py) holds every #include to it. A library may name only
# libraries above it in this list, so the layers cannot form a cycle. Packages from outside the project
# are linked in the library's own CMakeLists.txt.
project_declare_library(engine)
project_declare_library(utilities DEPENDS engine)
project_declare_library(framework DEPENDS utilities engine)
project_declare_library(savedata DEPENDS framework utilities engine)
project_declare_library(online DEPENDS savedata framework utilities engine)
project_declare_library(round DEPENDS online framework utilities engine)
project_declare_library(platform DEPENDS round online savedata framework utilities engine)
project_declare_library(progress DEPENDS round savedata framework utilities engine)
project_declare_library(frontend DEPENDS progress round savedata online platform framework utilities engine)
project_declare_library(diagnostics DEPENDS framework utilities engine)
