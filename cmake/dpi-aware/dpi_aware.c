/* Linked into a program on Linux, this declares it DPI-aware before it starts, as the
   dpiAware setting of a manifest does on Windows: the layer reads the value when it first
   needs the program's awareness. VELVIK_DPI_AWARENESS is 1 (system-aware) or 2
   (per-monitor-aware). */
const int velvik_manifest_dpi_awareness = VELVIK_DPI_AWARENESS;
