<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DesignerWindow</name>
    <message>
        <source>Circuit</source>
        <translation>Холодильный контур</translation>
    </message>
    <message>
        <source>&amp;Refrigerant:</source>
        <translation>&amp;Хладагент:</translation>
    </message>
    <message>
        <source>&amp;Evaporating temperature, °C:</source>
        <translation>Температура &amp;кипения, °C:</translation>
    </message>
    <message>
        <source>C&amp;ondensing temperature, °C:</source>
        <translation>Температура конденса&amp;ции, °C:</translation>
    </message>
    <message>
        <source>Su&amp;bcooling, K:</source>
        <translation>Пере&amp;охлаждение, К:</translation>
    </message>
    <message>
        <source>&amp;Mass flow, kg/h:</source>
        <translation>&amp;Массовый расход, кг/ч:</translation>
    </message>
    <message>
        <source>Minim&amp;um load:</source>
        <translation>Минимальная на&amp;грузка:</translation>
    </message>
    <message>
        <source>&amp;Isentropic efficiency:</source>
        <translation>&amp;Изоэнтропный КПД:</translation>
    </message>
    <message>
        <source>Circuit states</source>
        <translation>Состояния в контуре</translation>
    </message>
    <message>
        <source>Evaporating pressure p₀, bar:</source>
        <translation>Давление кипения p₀, бар:</translation>
    </message>
    <message>
        <source>Condensing pressure pₖ, bar:</source>
        <translation>Давление конденсации pₖ, бар:</translation>
    </message>
    <message>
        <source>Bubble point at pₖ, °C:</source>
        <translation>Точка кипения при pₖ, °C:</translation>
    </message>
    <message>
        <source>Mass flow, kg/h:</source>
        <translation>Массовый расход, кг/ч:</translation>
    </message>
    <message>
        <source>Capacity, kW:</source>
        <translation>Холодопроизводительность, кВт:</translation>
    </message>
    <message>
        <source>Compressor outlet, °C:</source>
        <translation>Температура нагнетания, °C:</translation>
    </message>
    <message>
        <source>&amp;Suction line</source>
        <translation>&amp;Всасывающая линия</translation>
    </message>
    <message>
        <source>&amp;Discharge line</source>
        <translation>&amp;Нагнетательная линия</translation>
    </message>
    <message>
        <source>&amp;Liquid line</source>
        <translation>&amp;Жидкостная линия</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation>&amp;Недавние файлы</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Ви&amp;д</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>Open &amp;example</source>
        <translation>Открыть &amp;пример</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>Export &amp;PDF…</source>
        <translation>Экспорт в &amp;PDF…</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>Экспорт в &amp;CSV…</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>Пе&amp;чать…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Clear the list</source>
        <translation>&amp;Очистить список</translation>
    </message>
    <message>
        <source>&amp;Circuit inputs</source>
        <translation>&amp;Исходные данные контура</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Superhea&amp;t, K:</source>
        <translation>&amp;Перегрев, К:</translation>
    </message>
    <message>
        <source>Cooling c&amp;apacity, kW:</source>
        <translation>Холодопроизводи&amp;тельность, кВт:</translation>
    </message>
    <message>
        <source>Dischar&amp;ge temperature, °C:</source>
        <translation>Температура нагнетани&amp;я, °C:</translation>
    </message>
</context>
<context>
    <name>LinePanel</name>
    <message>
        <source>Route</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <source>&amp;Catalogue:</source>
        <translation>Со&amp;ртамент:</translation>
    </message>
    <message>
        <source>E&amp;xtra equivalent length, m:</source>
        <translation>Доп. &amp;эквивалентная длина, м:</translation>
    </message>
    <message>
        <source>Com&amp;ponents, kPa:</source>
        <translation>Потери в апп&amp;аратах, кПа:</translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation>Фасонные части и арматура</translation>
    </message>
    <message>
        <source>90° elbows, short radius:</source>
        <translation>Отводы 90°, малый радиус:</translation>
    </message>
    <message>
        <source>90° elbows, long radius:</source>
        <translation>Отводы 90°, большой радиус:</translation>
    </message>
    <message>
        <source>45° elbows:</source>
        <translation>Отводы 45°:</translation>
    </message>
    <message>
        <source>Tees, through the run:</source>
        <translation>Тройники, на проход:</translation>
    </message>
    <message>
        <source>Tees, through the branch:</source>
        <translation>Тройники, на ответвление:</translation>
    </message>
    <message>
        <source>Ball valves:</source>
        <translation>Шаровые краны:</translation>
    </message>
    <message>
        <source>Globe valves:</source>
        <translation>Вентили:</translation>
    </message>
    <message>
        <source>Check valves:</source>
        <translation>Обратные клапаны:</translation>
    </message>
    <message>
        <source>Sight glasses:</source>
        <translation>Смотровые стёкла:</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Ограничения</translation>
    </message>
    <message>
        <source>Le&amp;ngth, m:</source>
        <translation>Д&amp;лина, м:</translation>
    </message>
    <message>
        <source>Rise, m:</source>
        <translation>Подъём, м:</translation>
    </message>
    <message>
        <source>Budget ΔT, &amp;K:</source>
        <translation>Допустимы&amp;е потери ΔT, К:</translation>
    </message>
    <message>
        <source>Velocit&amp;y ceiling, m/s:</source>
        <translation>Предел&amp;ьная скорость, м/с:</translation>
    </message>
    <message>
        <source>Show all si&amp;zes</source>
        <translation>Показать все типоразмер&amp;ы</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::DesignerWindow</name>
    <message>
        <source>liquid</source>
        <translation>жидкость</translation>
    </message>
    <message>
        <source>vapour</source>
        <translation>пар</translation>
    </message>
    <message>
        <source>supercritical</source>
        <translation>сверхкритическое</translation>
    </message>
    <message>
        <source>two-phase</source>
        <translation>двухфазное</translation>
    </message>
    <message>
        <source>double riser</source>
        <translation>двойной стояк</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>at full load</source>
        <translation>при полной нагрузке</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>кВт</translation>
    </message>
    <message>
        <source>% of full load</source>
        <translation>% от полной</translation>
    </message>
    <message>
        <source>K</source>
        <translation>К</translation>
    </message>
    <message>
        <source>kg/h</source>
        <translation>кг/ч</translation>
    </message>
    <message>
        <source>Minimum load, in the unit chosen beside it</source>
        <translation>Минимальная нагрузка, в единицах, выбранных рядом</translation>
    </message>
    <message>
        <source>t, °C</source>
        <translation>t, °C</translation>
    </message>
    <message>
        <source>p, bar</source>
        <translation>p, бар</translation>
    </message>
    <message>
        <source>ρ, kg/m³</source>
        <translation>ρ, кг/м³</translation>
    </message>
    <message>
        <source>h, kJ/kg</source>
        <translation>h, кДж/кг</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Фаза</translation>
    </message>
    <message>
        <source>Suction</source>
        <translation>Всасывание</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Нагнетание</translation>
    </message>
    <message>
        <source>Liquid</source>
        <translation>Жидкость</translation>
    </message>
    <message>
        <source>States at the inlets of the three lines</source>
        <translation>Состояния на входе трёх линий</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt; %2&lt;/p&gt;&lt;p&gt;Refrigerant lines sized by pressure drop, temperature loss and oil return, live as the circuit is typed.&lt;/p&gt;&lt;p&gt;The Lirvo project.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt; %2&lt;/p&gt;&lt;p&gt;Подбор диаметров трубопроводов хладагента по потере давления, потере температуры и возврату масла — сразу по мере ввода данных контура.&lt;/p&gt;&lt;p&gt;Проект Lirvo.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Lirvo line designer</source>
        <translation>Lirvo — проектирование трубопроводов</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Suction %1 · discharge %2 · liquid %3</source>
        <translation>Всасывание %1 · нагнетание %2 · жидкость %3</translation>
    </message>
    <message>
        <source>The design failed for an unknown reason.</source>
        <translation>Расчёт не выполнен по неизвестной причине.</translation>
    </message>
    <message>
        <source>%1 (at minimum load %2)</source>
        <translation>%1 (при минимальной нагрузке %2)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без имени</translation>
    </message>
    <message>
        <source>%1[*] — %2</source>
        <translation>%1[*] — %2</translation>
    </message>
    <message>
        <source>Open circuit</source>
        <translation>Открыть контур</translation>
    </message>
    <message>
        <source>Circuit files (*.json);;All files (*)</source>
        <translation>Файлы контура (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Could not open %1: %2.</source>
        <translation>Не удалось открыть %1: %2.</translation>
    </message>
    <message>
        <source>Could not read %1: %2.</source>
        <translation>Не удалось прочитать %1: %2.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB; a circuit file is a few hundred bytes.</source>
        <translation>Файл %1 больше %2 КиБ, а файл контура занимает несколько сотен байт.</translation>
    </message>
    <message>
        <source>%1 was not opened; the circuit on screen is unchanged.</source>
        <translation>Файл %1 не открыт; контур на экране не изменён.</translation>
    </message>
    <message>
        <source>Save circuit</source>
        <translation>Сохранить контур</translation>
    </message>
    <message>
        <source>The circuit cannot be saved while a field is marked.
%1</source>
        <translation>Контур нельзя сохранить, пока в поле ошибка.
%1</translation>
    </message>
    <message>
        <source>Could not save %1: %2.</source>
        <translation>Не удалось сохранить %1: %2.</translation>
    </message>
    <message>
        <source>The circuit %1 has changes that are not saved. Save them?</source>
        <translation>В контуре %1 есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <source>The design is not up to date: %1</source>
        <translation>Расчёт не соответствует введённым данным: %1</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт в CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>The circuit file to open.</source>
        <translation>Файл контура, который нужно открыть.</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::LinePanel</name>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуется</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Подходит</translation>
    </message>
    <message>
        <source>Too slow for oil</source>
        <translation>Мала для возврата масла</translation>
    </message>
    <message>
        <source>Too fast</source>
        <translation>Скорость выше предельной</translation>
    </message>
    <message>
        <source>Over budget</source>
        <translation>Потери выше допустимых</translation>
    </message>
    <message>
        <source>Flashes</source>
        <translation>Вскипает</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>кПа</translation>
    </message>
    <message>
        <source>none; e.g. 20; 15</source>
        <translation>нет; например: 20; 15</translation>
    </message>
    <message>
        <source>K</source>
        <translation>К</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>Suction line</source>
        <translation>Всасывающая линия</translation>
    </message>
    <message>
        <source>Discharge line</source>
        <translation>Нагнетательная линия</translation>
    </message>
    <message>
        <source>Liquid line</source>
        <translation>Жидкостная линия</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Типоразмер</translation>
    </message>
    <message>
        <source>ID,
mm</source>
        <translation>Dвн,
мм</translation>
    </message>
    <message>
        <source>Copper EN 12735-1</source>
        <translation>Медь EN 12735-1</translation>
    </message>
    <message>
        <source>Copper ASTM B280 (ACR)</source>
        <translation>Медь ASTM B280 (ACR)</translation>
    </message>
    <message>
        <source>Steel ASME B36.10M Sch 40</source>
        <translation>Сталь ASME B36.10M Sch 40</translation>
    </message>
    <message>
        <source>Copper, classic table</source>
        <translation>Медь, таблица прежней программы</translation>
    </message>
    <message>
        <source>Δp,
kPa</source>
        <translation>Δp,
кПа</translation>
    </message>
    <message>
        <source>v,
m/s</source>
        <translation>w,
м/с</translation>
    </message>
    <message>
        <source>v min.,
m/s</source>
        <translation>w мин.,
м/с</translation>
    </message>
    <message>
        <source>ΔT,
K</source>
        <translation>ΔT,
К</translation>
    </message>
    <message>
        <source>Subcooling
left, K</source>
        <translation>Остаток
переохл., К</translation>
    </message>
    <message>
        <source>Oil
return</source>
        <translation>Возврат
масла</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Заключение</translation>
    </message>
    <message>
        <source>The catalogue&apos;s size</source>
        <translation>Типоразмер по сортаменту</translation>
    </message>
    <message>
        <source>Inside diameter, mm</source>
        <translation>Внутренний диаметр, мм</translation>
    </message>
    <message>
        <source>Velocity at full load, m/s</source>
        <translation>Скорость при полной нагрузке, м/с</translation>
    </message>
    <message>
        <source>Velocity at minimum load, m/s</source>
        <translation>Скорость при минимальной нагрузке, м/с</translation>
    </message>
    <message>
        <source>Pressure drop of the whole line, kPa</source>
        <translation>Потеря давления во всей линии, кПа</translation>
    </message>
    <message>
        <source>Loss of saturation temperature, K</source>
        <translation>Потеря температуры насыщения, К</translation>
    </message>
    <message>
        <source>Subcooling left at the end of the line, K</source>
        <translation>Переохлаждение в конце линии, К</translation>
    </message>
    <message>
        <source>Whether the oil returns up the riser at minimum load</source>
        <translation>Возвращается ли масло по стояку при минимальной нагрузке</translation>
    </message>
    <message>
        <source>The size against the limits</source>
        <translation>Проверка типоразмера по ограничениям</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>line: input</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: show all sizes</source>
        <translation>%1: показать все типоразмеры</translation>
    </message>
    <message>
        <source>%1: candidate sizes</source>
        <translation>%1: варианты типоразмеров</translation>
    </message>
    <message>
        <source>%1: chart of temperature loss and velocity by size</source>
        <translation>%1: график потери температуры и скорости по типоразмерам</translation>
    </message>
    <message>
        <source>%1: recommendation</source>
        <translation>%1: рекомендация</translation>
    </message>
    <message>
        <source>%1: verdict</source>
        <translation>%1: заключение</translation>
    </message>
    <message>
        <source>%1: double riser</source>
        <translation>%1: двойной стояк</translation>
    </message>
    <message>
        <source>%1: warnings</source>
        <translation>%1: предупреждения</translation>
    </message>
    <message>
        <source>Recommended: %1 (ID %2 mm): Δp %3 kPa, ΔT %4 K, %5 m/s</source>
        <translation>Рекомендуется: %1 (Dвн %2 мм): Δp %3 кПа, ΔT %4 К, %5 м/с</translation>
    </message>
    <message>
        <source>No single size: a double riser is proposed</source>
        <translation>Одной трубы недостаточно: предлагается двойной стояк</translation>
    </message>
    <message>
        <source>No size of this catalogue meets every limit</source>
        <translation>Ни один типоразмер этого сортамента не удовлетворяет всем ограничениям</translation>
    </message>
    <message>
        <source>Double riser: small %1, large %2, the rest of the line %3. At full load %4 and %5 m/s; the small riser alone at minimum load %6 m/s.</source>
        <translation>Двойной стояк: малый %1, большой %2, остальная часть линии %3. При полной нагрузке %4 и %5 м/с; малый стояк один при минимальной нагрузке %6 м/с.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Oil needs %1 m/s up the riser at minimum load.</source>
        <translation>Для возврата масла по стояку при минимальной нагрузке нужно %1 м/с.</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::NumberField</name>
    <message>
        <source>Enter a number.</source>
        <translation>Введите число.</translation>
    </message>
    <message>
        <source>“%1” is not a number (the decimal separator is “%2”).</source>
        <translation>«%1» — не число (десятичный разделитель «%2»).</translation>
    </message>
    <message>
        <source>Must be %1.</source>
        <translation>Допускается %1.</translation>
    </message>
    <message>
        <source>above %1 and at most %2</source>
        <translation>больше %1 и не больше %2</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>от %1 до %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a range and its unit</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Value %1: %2</source>
        <translation>Значение %1: %2</translation>
    </message>
    <message>
        <source>At most %1 values.</source>
        <translation>Не больше %1 значений.</translation>
    </message>
    <message>
        <source>Admitted: %1.</source>
        <translation>Допускается: %1.</translation>
    </message>
</context>
</TS>
