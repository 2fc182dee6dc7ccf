// The page's script, as the build bundles it: the page started.
import { spust_stranku } from './start.mjs';

spust_stranku();
