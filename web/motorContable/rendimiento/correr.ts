// Runs the trial-balance benchmark of balanza.ts on its own: `cd web && npm run rendimiento`.
import { correrRendimiento } from "./balanza";

correrRendimiento();
