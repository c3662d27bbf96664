<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindow</name>
    <message>
        <source>模型与参数</source>
        <translation>Model and parameters</translation>
    </message>
    <message>
        <source>点击显示逻辑模型图</source>
        <translation>Click to show the diagram of the model (compartments and transitions).</translation>
    </message>
    <message>
        <source>人群参数</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>初始</source>
        <translation>Initial</translation>
    </message>
    <message>
        <source>如选中,可修改数据,支持&apos;+0.2&apos;,代表每天加0.2人</source>
        <translation>When checked, the current values can be edited during the simulation. Step patterns are supported: &apos;+0.2&apos; adds 0.2 persons per day.</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>总人数</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>当前存活人数</source>
        <translation>Number of people currently alive.</translation>
    </message>
    <message>
        <source>是否显示移除人数</source>
        <translation>Show the removed curve R (healed + dead).</translation>
    </message>
    <message>
        <source>易感人数(S)</source>
        <translation>Susceptible (S)</translation>
    </message>
    <message>
        <source>容易被感染的人数</source>
        <translation>Number of people who can still be infected.</translation>
    </message>
    <message>
        <source>是否显示易感人数</source>
        <translation>Show the susceptible curve (S).</translation>
    </message>
    <message>
        <source>实际数据确感人数新增线</source>
        <translation>Show the daily new confirmed cases of the imported observed data.</translation>
    </message>
    <message>
        <source>潜伏期人数,不知其患病</source>
        <translation>Number of people in the latent period who do not yet know they are infected.</translation>
    </message>
    <message>
        <source>潜伏人数(E)</source>
        <translation>Exposed (E)</translation>
    </message>
    <message>
        <source>未发病,具有传染性,无隔离,危险!</source>
        <translation>Not yet ill, but infectious (when latent infectivity is on) and not isolated: dangerous!</translation>
    </message>
    <message>
        <source>是否显示潜伏人数</source>
        <translation>Show the exposed curve (E).</translation>
    </message>
    <message>
        <source>预测中的确感人数新增线</source>
        <translation>Show the daily new confirmed cases predicted by the model.</translation>
    </message>
    <message>
        <source>模型内代表确定感染的人数I,里面去除了R(治愈者+死亡者),官方的数据里面是历史累积的确诊人数I&apos;,包含了移除者. 可点击切换显示类型</source>
        <translation>In the model, I is the number of confirmed infectives, excluding the removed R (healed + dead). Official data report the cumulative number of confirmed cases I&apos;, which includes the removed. Click to switch between the two.</translation>
    </message>
    <message>
        <source>确感人数(I)</source>
        <translation>Infective (I)</translation>
    </message>
    <message>
        <source>已发病的人,被完全隔离,无传染性</source>
        <translation>People who have fallen ill; they are fully isolated and no longer infectious.</translation>
    </message>
    <message>
        <source>是否显示感染人数</source>
        <translation>Show the infective curve (I).</translation>
    </message>
    <message>
        <source>是否显示导入的感染人数</source>
        <translation>Show the imported (observed) infective counts.</translation>
    </message>
    <message>
        <source>治愈人数(H)+死亡人数(D)=移除人数(R)</source>
        <translation>Healed (H) + dead (D) = removed (R)</translation>
    </message>
    <message>
        <source>治愈人数(H)</source>
        <translation>Healed (H)</translation>
    </message>
    <message>
        <source>是否显示治愈人数</source>
        <translation>Show the healed curve (H).</translation>
    </message>
    <message>
        <source>是否显示导入的治愈人数</source>
        <translation>Show the imported (observed) healed counts.</translation>
    </message>
    <message>
        <source>死亡人数(D)</source>
        <translation>Dead (D)</translation>
    </message>
    <message>
        <source>是否显示死亡人数</source>
        <translation>Show the dead curve (D).</translation>
    </message>
    <message>
        <source>是否显示导入死亡人数</source>
        <translation>Show the imported (observed) death counts.</translation>
    </message>
    <message>
        <source>选中时仿真时更新图表,速度慢;不选中,仿真完再更新图表,速度快</source>
        <translation>Checked: the chart is updated while the simulation runs (slower). Unchecked: the chart is updated once the simulation has finished (faster).</translation>
    </message>
    <message>
        <source>仿真时更新图表</source>
        <translation>Live chart</translation>
    </message>
    <message>
        <source>归一化,所有数据除以总人数</source>
        <translation>Normalise: divide all values by the total population.</translation>
    </message>
    <message>
        <source>纵坐标归一化</source>
        <translation>Normalise y</translation>
    </message>
    <message>
        <source>有导入数据时,图表显示范围以仿真数据为主</source>
        <translation>When data have been imported, the chart range follows the simulated data rather than the imported data.</translation>
    </message>
    <message>
        <source>仿真数据范围</source>
        <translation>Sim. range</translation>
    </message>
    <message>
        <source>横坐标日期化</source>
        <translation>Dates on x</translation>
    </message>
    <message>
        <source>起始日期</source>
        <translation>Start date: the calendar date of day 0.</translation>
    </message>
    <message>
        <source>自然传播参数</source>
        <translation>Natural transmission</translation>
    </message>
    <message>
        <source>病毒携带者日均感染人数. 为R0(人均感染数)除以潜伏天数</source>
        <translation>Average number of people infected per day by one carrier of the virus. It equals R0 (people infected per case) divided by the latent period in days.</translation>
    </message>
    <message>
        <source>感染率(λ)</source>
        <translation>Infection (λ)</translation>
    </message>
    <message>
        <source>潜伏期是否具有传染性,影响感染率的基数</source>
        <translation>Whether people in the latent period (E) are infectious; this changes the base population on which the infection rate acts.</translation>
    </message>
    <message>
        <source>潜伏期传染性</source>
        <translation>E infectious</translation>
    </message>
    <message>
        <source>功能同参数扫描内的误差计算,根据权重项计算误差</source>
        <translation>Same as the error computation in the parameter sweep: computes the error against the imported data using the weights.</translation>
    </message>
    <message>
        <source>计算误差</source>
        <translation>Calc. error</translation>
    </message>
    <message>
        <source>从潜伏期到发病确认感染,与潜伏期是倒数的关系</source>
        <translation>Rate of passing from the latent period to onset and confirmed infection; it is the reciprocal of the mean latent period.</translation>
    </message>
    <message>
        <source>发病率(σ)</source>
        <translation>Onset (σ)</translation>
    </message>
    <message>
        <source>表示潜伏期的人发病被确认患病,发病后被隔离无传染性</source>
        <translation>Rate at which exposed people fall ill and are confirmed as infected; after onset they are isolated and no longer infectious.</translation>
    </message>
    <message>
        <source>平均潜伏期(天)</source>
        <translation>Latency (days)</translation>
    </message>
    <message>
        <source>潜伏者经过潜伏期后进入发病,与发病率是倒数的关系</source>
        <translation>Mean number of days an exposed person stays latent before onset; it is the reciprocal of the onset rate (σ).</translation>
    </message>
    <message>
        <source>个体自愈被治愈或者死亡</source>
        <translation>Rate at which infectives are removed: they recover on their own, are cured, or die.</translation>
    </message>
    <message>
        <source>移除率(γ)</source>
        <translation>Removal (γ)</translation>
    </message>
    <message>
        <source>自然状态下个体发病后自恢复的占比,加死亡率=1</source>
        <translation>Share of the removed who recover on their own after falling ill, without intervention; healing share + death share = 1.</translation>
    </message>
    <message>
        <source>移除数自愈率(α)</source>
        <translation>Heal share (α)</translation>
    </message>
    <message>
        <source>确认感染人群的治愈率,加死亡率=移除率</source>
        <translation>Healing rate of the confirmed infectives; healing rate + death rate = removal rate.</translation>
    </message>
    <message>
        <source>表示治愈的人一段时间后失去了抗体成为了易感人群</source>
        <translation>Rate at which healed people lose their antibodies after some time and become susceptible again.</translation>
    </message>
    <message>
        <source>抗体失效(μ)</source>
        <translation>Immunity loss (μ)</translation>
    </message>
    <message>
        <source>个体自然状态下发病后的死亡率,加自愈率=1</source>
        <translation>Share of the removed who die after falling ill, without intervention; death share + healing share = 1.</translation>
    </message>
    <message>
        <source>移除数死亡率(β)</source>
        <translation>Death share (β)</translation>
    </message>
    <message>
        <source>确认感染人群的日均死亡率,加自愈率=移除率</source>
        <translation>Average daily death rate of the confirmed infectives; death rate + healing rate = removal rate.</translation>
    </message>
    <message>
        <source>人为干预参数</source>
        <translation>Interventions</translation>
    </message>
    <message>
        <source>使能隔离因素,控制接触率</source>
        <translation>Enable isolation to control the contact rate.</translation>
    </message>
    <message>
        <source>隔离强度(k1)</source>
        <translation>Isolation (k1)</translation>
    </message>
    <message>
        <source>折扣接触率,越高,导致接触率越低</source>
        <translation>Discount on the contact rate: the higher the value, the lower the contact rate.</translation>
    </message>
    <message>
        <source>k2医疗的收容能力,作用于移除率上,推荐&gt;1</source>
        <translation>k2: medical admission capacity; it acts on the removal rate. A value &gt; 1 is recommended.</translation>
    </message>
    <message>
        <source>医疗收容(k2)</source>
        <translation>Admission (k2)</translation>
    </message>
    <message>
        <source>医疗手段作用于自愈率上,大大提高自愈率</source>
        <translation>Medical treatment acts on the healing share and raises it considerably.</translation>
    </message>
    <message>
        <source>治愈增益(k3)</source>
        <translation>Cure gain (k3)</translation>
    </message>
    <message>
        <source>参数扫描</source>
        <translation>Parameter sweep</translation>
    </message>
    <message>
        <source>仅扫描参数,不要求结果,保存在sweep文件夹下面</source>
        <translation>Only sweep the parameters without fitting; the results are saved in the sweep folder.</translation>
    </message>
    <message>
        <source>仅扫描</source>
        <translation>Scan only</translation>
    </message>
    <message>
        <source>发展模拟</source>
        <translation>Course of the epidemic</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>变量选择</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>间隔</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>扫描间隔,包含首尾,因此至少为2次</source>
        <translation>Number of sweep points; both ends of the range are included, so it is at least 2.</translation>
    </message>
    <message>
        <source>间隔计算了首尾值,因此次数计算+1</source>
        <translation>Step between sweep points; both end values are included, so the count is the number of steps + 1.</translation>
    </message>
    <message>
        <source>权重项</source>
        <translation>w</translation>
    </message>
    <message>
        <source>确感</source>
        <translation>I&apos;</translation>
    </message>
    <message>
        <source>自/治愈</source>
        <translation>H</translation>
    </message>
    <message>
        <source>死亡数</source>
        <translation>D</translation>
    </message>
    <message>
        <source>为了拟合趋势,推荐加入导数项的权重</source>
        <translation>To fit the trend, giving the derivative term a weight is recommended.</translation>
    </message>
    <message>
        <source>导数</source>
        <translation>d/dt</translation>
    </message>
    <message>
        <source>为了控制正负误差的比例,可以实现曲线拟合尽量在数据上面或者下面的效果</source>
        <translation>Controls the ratio between positive and negative errors, so that the fitted curve tends to lie above or below the data.</translation>
    </message>
    <message>
        <source>正负</source>
        <translation>±</translation>
    </message>
    <message>
        <source>根据权重计算与导入数据的误差,天数为下方扫描的天数</source>
        <translation>Compute the weighted error against the imported data over the number of sweep days set below.</translation>
    </message>
    <message>
        <source>误差计算</source>
        <translation>Calc</translation>
    </message>
    <message>
        <source>设置大于1的数,可以实现尽量拟合在数据上面的效果</source>
        <translation>A value greater than 1 makes the fitted curve tend to lie above the data.</translation>
    </message>
    <message>
        <source>扫描天数</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>导出参数</source>
        <translation>Save rates</translation>
    </message>
    <message>
        <source>导入参数</source>
        <translation>Load rates</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>结果绘制</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>精细拟合</source>
        <translation>Refine</translation>
    </message>
    <message>
        <source>在主图上画出容差内各扫描点的确感、治愈、死亡的范围,直到最后观测日之后的天数</source>
        <translation>Draws on the chart the range of confirmed, cured and deaths over the points within the tolerance, up to these days after the last observed day</translation>
    </message>
    <message>
        <source>预测区间</source>
        <translation>Forecast band</translation>
    </message>
    <message>
        <source>预测区间在最后观测日之后的天数</source>
        <translation>Days of the forecast band after the last observed day</translation>
    </message>
    <message>
        <source>天</source>
        <translation>days</translation>
    </message>
    <message>
        <source>从扫描的最优点出发连续拟合各扫描变量,结果取三位小数</source>
        <translation>Fits the swept rates continuously from the sweep&apos;s best point; the result has three decimals</translation>
    </message>
    <message>
        <source>容差%</source>
        <translation>Tol. %</translation>
    </message>
    <message>
        <source>误差不超过最优误差的(1+容差/100)倍的扫描点计入区间</source>
        <translation>Scored points whose error is at most (1 + tolerance/100) times the best error count for the intervals</translation>
    </message>
    <message>
        <source>数据对各变量的约束:误差在容差内的扫描点的最低值与最高值,≤或≥表示到达扫描范围的边界</source>
        <translation>How firmly the data hold each rate: the lowest and highest value of the points within the tolerance; ≤ or ≥ marks a bound on the edge of the sweep range</translation>
    </message>
    <message>
        <source>扫描参数信息,可在表格内更新范围及次数等两种参数</source>
        <translation>Sweep variables; their range and count can be edited in the table.</translation>
    </message>
    <message>
        <source>历史参数列表</source>
        <translation>History of parameter sets.</translation>
    </message>
    <message>
        <source>特征标志</source>
        <translation>End-of-outbreak markers</translation>
    </message>
    <message>
        <source>日新增小于</source>
        <translation>Daily new ≤</translation>
    </message>
    <message>
        <source>冒号前面的数字代表要求小于的人数,后面的数字代表持续天数,不带则为1</source>
        <translation>The number before the colon is the threshold count; the number after it is how many consecutive days the condition must hold (1 if omitted).</translation>
    </message>
    <message>
        <source>在诊人数小于</source>
        <translation>Infective ≤</translation>
    </message>
    <message>
        <source>潜伏人数小于</source>
        <translation>Exposed ≤</translation>
    </message>
    <message>
        <source>达到条件后是否延迟,推荐延迟移除率的倒数天</source>
        <translation>Whether to keep running for a number of days after the conditions are met; a delay equal to the reciprocal of the removal rate (1/γ days) is recommended.</translation>
    </message>
    <message>
        <source>延后天数</source>
        <translation>Delay (days)</translation>
    </message>
    <message>
        <source>功能区</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>推演</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>天数</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>可回退到N天前的数据</source>
        <translation>Go back to the data of N days earlier.</translation>
    </message>
    <message>
        <source>回退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>语言/language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>使用手册</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>简要:添加导入历史参数数据功能，添加仅扫描保存文件模式,无需导入数据</source>
        <translation>In brief: rate histories can be imported; a scan-only mode saves its results to files and needs no observed data</translation>
    </message>
    <message>
        <source>加入特征标志,加入拟合度统计,人群参数支持仿真动态修改,</source>
        <translation>End markers, goodness-of-fit figures, and a population that can be edited while the simulation runs,</translation>
    </message>
    <message>
        <source>支持模式修改如&quot;+0.1&quot;代表每日加0.1+</source>
        <translation>including step patterns such as &quot;+0.1&quot; for 0.1 more each day</translation>
    </message>
    <message>
        <source>公司:Quillmarsh</source>
        <translation>Company: Quillmarsh</translation>
    </message>
    <message>
        <source>网站:</source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>微信:None</source>
        <translation>WeChat: None</translation>
    </message>
    <message>
        <source>语言设置为</source>
        <translation>Language set to </translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>无法打开使用手册(桌面没有可打开网页的程序),请在浏览器中打开: </source>
        <translation>Cannot open the manual (the desktop has no program that opens web pages); open it in a browser: </translation>
    </message>
    <message>
        <source>内存不足,操作未能完成</source>
        <translation>Not enough memory: the operation was not completed</translation>
    </message>
    <message>
        <source>正在加载……</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>双击画图区可以切换数据显示模式</source>
        <translation>Double-click the chart to switch the data readout on or off</translation>
    </message>
    <message>
        <source>单击模型图可以切换模型大图与数据显示</source>
        <translation>Click the model diagram to switch between the large diagram and the data</translation>
    </message>
    <message>
        <source>图表上区的工具栏可以控制图表缩放,可修改颜色，图例，样式，可保存图片</source>
        <translation>The toolbar above the chart zooms and pans, changes colours, legend and styles, and saves the figure</translation>
    </message>
    <message>
        <source>人群参数右侧显示可选择曲线显示</source>
        <translation>The Show boxes right of the population choose the curves drawn</translation>
    </message>
    <message>
        <source>不选中仿真时更新图表可以享受飞一般的仿真速度</source>
        <translation>Clear &quot;Update chart while simulating&quot; for simulations at full speed</translation>
    </message>
    <message>
        <source>该软件来自Quillmarsh</source>
        <translation>This program comes from Quillmarsh</translation>
    </message>
    <message>
        <source>I&apos;区间</source>
        <translation>I&apos; band</translation>
    </message>
    <message>
        <source>H区间</source>
        <translation>H band</translation>
    </message>
    <message>
        <source>D区间</source>
        <translation>D band</translation>
    </message>
    <message>
        <source>图片格式不支持: </source>
        <translation>Picture format not supported: </translation>
    </message>
    <message>
        <source>图片已保存: </source>
        <translation>Picture saved: </translation>
    </message>
    <message>
        <source>图片保存失败: </source>
        <translation>Picture could not be saved: </translation>
    </message>
    <message>
        <source>数据显示模式</source>
        <translation>Data readout </translation>
    </message>
    <message>
        <source>开启</source>
        <translation>on</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>off</translation>
    </message>
    <message>
        <source>双击画图区可切换数据显示模式</source>
        <translation>Double-click the chart to switch the data readout</translation>
    </message>
    <message>
        <source> - 随机提示:</source>
        <translation> - Tip: </translation>
    </message>
    <message>
        <source>数据保存:(日期  </source>
        <translation>Save data: (date  </translation>
    </message>
    <message>
        <source> 易感人数 </source>
        <translation> susceptible </translation>
    </message>
    <message>
        <source> 潜伏人数 </source>
        <translation> exposed </translation>
    </message>
    <message>
        <source> 感染人数 </source>
        <translation> infective </translation>
    </message>
    <message>
        <source> 累积感染人数 </source>
        <translation> cumulative infective </translation>
    </message>
    <message>
        <source> 移除人数 </source>
        <translation> removed </translation>
    </message>
    <message>
        <source> 治愈人数 </source>
        <translation> healed </translation>
    </message>
    <message>
        <source> 死亡人数 </source>
        <translation> dead </translation>
    </message>
    <message>
        <source>保存取消</source>
        <translation>Saving cancelled</translation>
    </message>
    <message>
        <source>保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限</source>
        <translation>The file could not be saved: try a text file, or check that the program may write there</translation>
    </message>
    <message>
        <source>导出文件成功(原来在此位置的链接或特殊文件已被替换)</source>
        <translation>File exported (the link or special file that was at this place has been replaced)</translation>
    </message>
    <message>
        <source>导出文件成功</source>
        <translation>File exported</translation>
    </message>
    <message>
        <source>导入数据失败,请检查数据格式</source>
        <translation>Import failed: please check the data format</translation>
    </message>
    <message>
        <source>导入历史参数数据</source>
        <translation>Load a rate history</translation>
    </message>
    <message>
        <source>文件选择取消</source>
        <translation>No file chosen</translation>
    </message>
    <message>
        <source>参数历史的天数太多,内存不够:最多能推演约%1天</source>
        <translation>The rate history has too many days for the memory: about %1 days at most can be simulated</translation>
    </message>
    <message>
        <source>请不要操作界面，等待导入完成</source>
        <translation>Please wait for the import to finish before using the window</translation>
    </message>
    <message>
        <source>参数历史未导入完:推演在第%1天停止,文件记录到第%2天;已推演的天数保留</source>
        <translation>The rate history was not loaded whole: the simulation stopped on day %1, the file runs to day %2; the days simulated are kept</translation>
    </message>
    <message>
        <source>导入数据成功!</source>
        <translation>Data imported!</translation>
    </message>
    <message>
        <source>推演天数太多,内存不够:最多还能推演约%1天</source>
        <translation>Too many days for the memory: about %1 more days at most can be simulated</translation>
    </message>
    <message>
        <source>内存不足,推演在第%1天停止;已推演的天数保留</source>
        <translation>Not enough memory: the simulation stopped on day %1; the days simulated are kept</translation>
    </message>
    <message>
        <source>参数错误导致停止</source>
        <translation>Stopped by a parameter error</translation>
    </message>
    <message>
        <source>请检查人群参数的设置</source>
        <translation>Please check the population values</translation>
    </message>
    <message>
        <source>动态修改参数错误</source>
        <translation>Error in a value edited during the run</translation>
    </message>
    <message>
        <source>第%1天的人群数值溢出(不是有限数),推演停止,请检查参数</source>
        <translation>The population overflowed on day %1 (not a finite number): the simulation stopped, please check the parameters</translation>
    </message>
    <message>
        <source>内存不足,图表或参数表未能更新完;已推演的天数保留</source>
        <translation>Not enough memory: the chart or the daily table was not updated fully; the days simulated are kept</translation>
    </message>
    <message>
        <source>传播参数设置有误,请检查</source>
        <translation>A transmission parameter is wrong, please check it</translation>
    </message>
    <message>
        <source>该参数下，病毒携带者人均感染率为</source>
        <translation>With these parameters, each carrier infects on average </translation>
    </message>
    <message>
        <source>治/自愈率不能大于1,最大为1</source>
        <translation>The recovery share cannot exceed 1; it is set to 1</translation>
    </message>
    <message>
        <source>死亡率为介于0到1之间的数</source>
        <translation>The death share is a number between 0 and 1</translation>
    </message>
    <message>
        <source>推荐该参数大于1</source>
        <translation>A value above 1 is recommended</translation>
    </message>
    <message>
        <source>加强不能使得移除率大于1,如果考虑大于1,如潜伏期内也能一定程度处理,请减小潜伏期,现为最大值</source>
        <translation>The gain cannot make the removal rate exceed 1; for more (e.g. cases also handled during the latent period) shorten the latent period. It is now at its maximum</translation>
    </message>
    <message>
        <source>治愈率增益不能使之大于1,现为最大值</source>
        <translation>The recovery gain cannot make the recovery share exceed 1; it is now at its maximum</translation>
    </message>
    <message>
        <source>推演重置 Day:0  总人数:%1 易感人数:%2 潜伏期人数:%3 感染人数:%4 移除人数:%5 (治愈人数;%6 死亡人数:%7) 返易感人数:%8</source>
        <translation>Simulation reset Day:0  total:%1 susceptible:%2 exposed:%3 infective:%4 removed:%5 (healed:%6 dead:%7) back to susceptible:%8</translation>
    </message>
    <message>
        <source>Day:%1 - %2/%3 感染人数:%4 发病人数:%5 移除人数:%6(复好人数:%7 死亡人数:%8) 返易感人数:%9</source>
        <translation>Day:%1 - %2/%3 infected:%4 fell ill:%5 removed:%6 (recovered:%7 died:%8) back to susceptible:%9</translation>
    </message>
    <message>
        <source>数据有误</source>
        <translation>The data are wrong</translation>
    </message>
    <message>
        <source>人数设置不正确</source>
        <translation>A population value is wrong</translation>
    </message>
    <message>
        <source>将显示确定的感染人数,不包含移除者R(治愈者H+死亡者D)</source>
        <translation>Shows the infective now, without the removed R (healed H + dead D)</translation>
    </message>
    <message>
        <source>将显示累积的感染人数,包含了移除者R(治愈H+死亡D)</source>
        <translation>Shows the cumulative infective, with the removed R (healed H + dead D)</translation>
    </message>
    <message>
        <source>人群参数设置有误,请检查</source>
        <translation>A population value is wrong, please check it</translation>
    </message>
    <message>
        <source>数据回退到%1天前</source>
        <translation>Data rolled back by %1 days</translation>
    </message>
    <message>
        <source>误差计算天数超出当前天数,当前天数:%1</source>
        <translation>The error days exceed the days simulated; days simulated: %1</translation>
    </message>
    <message>
        <source>未导入IHD比较数据</source>
        <translation>No observed I, H, D data imported</translation>
    </message>
    <message>
        <source>当前已经超期推演,无法比较数据,仅比较同期综合数据</source>
        <translation>The simulation runs past the observed data: the recent days cannot be compared, only the whole common period</translation>
    </message>
    <message>
        <source>最近共%1天,根据权重:%2 计算的权重误差为:%3 权重严重度为:%4 相对误差:%5 R^2:%6 </source>
        <translation>Last %1 days, with weights %2: weighted error %3, weighted severity %4, relative error %5, R^2 %6 </translation>
    </message>
    <message>
        <source>综合:%1天,相对误差:%2 R^2:%3</source>
        <translation>Whole: %1 days, relative error %2, R^2 %3</translation>
    </message>
    <message>
        <source>误差计算参数设置有误,请检查:</source>
        <translation>An error setting is wrong, please check: </translation>
    </message>
    <message>
        <source>导入数据,格式 确诊人数 治愈人数 死亡人数</source>
        <translation>Import data, columns: confirmed, healed, dead</translation>
    </message>
    <message>
        <source>比较数据的天数太多,内存不够:最多能导入约%1天</source>
        <translation>The observed data have too many days for the memory: about %1 days at most can be imported</translation>
    </message>
    <message>
        <source>导入成功</source>
        <translation>Import done</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>扫描结果: </source>
        <translation>Sweep results: </translation>
    </message>
    <message>
        <source>预测区间的天数有误,请检查:预测区间</source>
        <translation>The band days are wrong, please check: Forecast band</translation>
    </message>
    <message>
        <source>没有扫描结果可绘制,请先完成一次拟合扫描</source>
        <translation>No sweep results to plot: finish a fitting sweep first</translation>
    </message>
    <message>
        <source>请选择要绘制的结果种类(z):拟合度或严重程度</source>
        <translation>Choose the result to plot (z): fit or severity</translation>
    </message>
    <message>
        <source>所选变量不是可绘制的扫描变量(λ, σ, γ, β)</source>
        <translation>The chosen variable is not one that can be plotted (λ, σ, γ, β)</translation>
    </message>
    <message>
        <source>扫描结果已绘制: </source>
        <translation>Sweep results plotted: </translation>
    </message>
    <message>
        <source>无法精细拟合:</source>
        <translation>Cannot refine: </translation>
    </message>
    <message>
        <source>还没有扫描</source>
        <translation>no sweep yet</translation>
    </message>
    <message>
        <source>仅扫描模式的扫描没有误差</source>
        <translation>a scan-only sweep has no errors</translation>
    </message>
    <message>
        <source>扫描仅用于结果统计,没有拟合误差</source>
        <translation>the sweep only gathered results and has no fit errors</translation>
    </message>
    <message>
        <source>上次扫描没有可用的最优参数</source>
        <translation>the last sweep has no usable optimum</translation>
    </message>
    <message>
        <source>模型已回退到扫描开始之前,请重新扫描</source>
        <translation>the model was rolled back before the sweep started; please sweep again</translation>
    </message>
    <message>
        <source>扫描变量表第%1行的变量%2不能精细拟合</source>
        <translation>the variable %2 in row %1 of the sweep table cannot be refined</translation>
    </message>
    <message>
        <source>扫描变量表是空的</source>
        <translation>the sweep table is empty</translation>
    </message>
    <message>
        <source>精细拟合中:第%1次评估,最小误差%2</source>
        <translation>Refining: evaluation %1, least error %2</translation>
    </message>
    <message>
        <source>精细拟合失败:%1;扫描的最优参数保持不变</source>
        <translation>Refinement failed: %1; the sweep&apos;s optimum stays</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>done</translation>
    </message>
    <message>
        <source>容差设置有误,请检查:容差%</source>
        <translation>The tolerance is wrong, please check: Tolerance %</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>拟合度</source>
        <translation>fit</translation>
    </message>
    <message>
        <source>严重程度</source>
        <translation>severity</translation>
    </message>
    <message>
        <source>本次扫描没有可用的最优参数(没有扫描点或误差均无效),参数未改变</source>
        <translation>This sweep has no usable optimum (no points, or no valid error); the parameters are unchanged</translation>
    </message>
    <message>
        <source>最优参数边界检查</source>
        <translation>Checking the optimum against the range edges</translation>
    </message>
    <message>
        <source>警告:</source>
        <translation>Warning: </translation>
    </message>
    <message>
        <source> 变量扫描最优值在边界,意味着可能不是最优值,建议调整参数范围扫描</source>
        <translation>: the optimum lies on the range&apos;s edge and may not be the best; widen the range and sweep again</translation>
    </message>
    <message>
        <source>不在边界,范围合理 </source>
        <translation> is inside its range; the range is fine </translation>
    </message>
    <message>
        <source>工作目录中的sweep不是文件夹(是文件或链接),请移走或改名后再用仅扫描</source>
        <translation>&quot;sweep&quot; in the working folder is not a folder (a file or a link); move or rename it before a scan-only sweep</translation>
    </message>
    <message>
        <source>无法创建sweep文件夹,请检查工作目录的写权限</source>
        <translation>The folder &quot;sweep&quot; cannot be made; check that the working folder may be written</translation>
    </message>
    <message>
        <source>扫描参数有误,请检查:</source>
        <translation>A sweep setting is wrong, please check: </translation>
    </message>
    <message>
        <source>扫描天数(内存最多容纳约%1天)</source>
        <translation>Sweep days (the memory holds about %1 days at most)</translation>
    </message>
    <message>
        <source>扫描变量表第%1行的</source>
        <translation>sweep table row %1: </translation>
    </message>
    <message>
        <source>扫描变量表的times(网格共%1个点,最多%2个)</source>
        <translation>the sweep table&apos;s Count (%1 grid points, at most %2)</translation>
    </message>
    <message>
        <source>仅扫描参数,不优化结果,保存扫描结果到sweep文件夹</source>
        <translation>Scan only: no fit; the results are saved in the folder &quot;sweep&quot;</translation>
    </message>
    <message>
        <source>仿真天数已经大于导入数据,询问是否仅用于结果统计而不是用于最优拟合</source>
        <translation>The simulation is past the observed data: asking whether to gather results only instead of fitting</translation>
    </message>
    <message>
        <source>没有导入数据</source>
        <translation>No observed data are imported</translation>
    </message>
    <message>
        <source>仿真推演的天数已经大于导入的数据</source>
        <translation>The days simulated exceed the observed data</translation>
    </message>
    <message>
        <source>扫描警告</source>
        <translation>Sweep warning</translation>
    </message>
    <message>
        <source>,扫描将仅用于统计最终变化结果而不是用于最优拟合?
确认将用于统计结果,取消将不进行扫描</source>
        <translation>: sweep only to gather the final results, without fitting?
Yes gathers the results, Cancel sweeps nothing</translation>
    </message>
    <message>
        <source>取消扫描任务</source>
        <translation>Sweep cancelled</translation>
    </message>
    <message>
        <source>扫描将仅用于结果统计</source>
        <translation>The sweep only gathers results</translation>
    </message>
    <message>
        <source>扫描的结束天数将超出导入的数据,询问</source>
        <translation>The sweep would end past the observed data: asking</translation>
    </message>
    <message>
        <source>将要扫描的结束天数会超过导入的数据,是否仍然尝试以较小的数据进行最优拟合并统计结果?
确定将会以小于扫描天数的数据进行拟合并统计扫描结果,

重试将减小扫描天数进行扫描
取消将取消任务</source>
        <translation>The sweep would end past the observed data. Fit with the fewer days there are and gather the results anyway?
Yes fits on fewer days than the sweep days and gathers the results,

Retry sweeps with fewer sweep days
Cancel cancels the sweep</translation>
    </message>
    <message>
        <source>继续扫描</source>
        <translation>Sweeping on</translation>
    </message>
    <message>
        <source>减小天数进行扫描</source>
        <translation>Sweeping with fewer days</translation>
    </message>
    <message>
        <source>取消任务</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>重试后的扫描天数为0:模拟已在导入数据的最后一天,无法扫描</source>
        <translation>No sweep days are left after Retry: the simulation is on the last observed day, nothing can be swept</translation>
    </message>
    <message>
        <source>内存不足,扫描在第%1个点停止;已扫描完的点保留</source>
        <translation>Not enough memory: the sweep stopped at point %1; the points swept are kept</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>调用绘图</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>最后这些观测日不参与拟合,只用来检验拟合的预测</source>
        <translation>The last observed days, left out of the fit to check its forecast</translation>
    </message>
    <message>
        <source>检验天数</source>
        <translation>Held out</translation>
    </message>
    <message>
        <source>精细拟合也拟合扫描开始日的潜伏与确感人数(E+I),在右边的范围内</source>
        <translation>Refine also fits the exposed and infective (E+I) on the sweep&apos;s start day, within the range beside it</translation>
    </message>
    <message>
        <source>起始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>起始E+I的拟合范围,如1:100</source>
        <translation>The range of the start&apos;s E+I, such as 1:100</translation>
    </message>
    <message>
        <source>检验</source>
        <translation>held out</translation>
    </message>
    <message>
        <source>起始E+I</source>
        <translation>start E+I</translation>
    </message>
    <message>
        <source>检验%1天:权重误差%2,相对误差%3(拟合%4天的权重误差%5)</source>
        <translation>held out %1 days: weighted error %2, relative error %3 (fitted %4 days: weighted error %5)</translation>
    </message>
    <message>
        <source>检验天数(留出这些天后,扫描开始日之后没有可拟合的观测日)</source>
        <translation>Held out (with these days held out no observed day after the sweep&apos;s start day is left to fit)</translation>
    </message>
    <message>
        <source>引号没有闭合</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>这一行太长</source>
        <translation>the line is too long</translation>
    </message>
    <message>
        <source>列数与表头不同</source>
        <translation>the number of cells differs from the header&apos;s</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>有不是数字的计数</source>
        <translation>a count is not a number</translation>
    </message>
    <message>
        <source>有空的计数(可选择填补缺失)</source>
        <translation>a count is empty (filling gaps can be chosen)</translation>
    </message>
    <message>
        <source>日期不是YYYY-MM-DD的形式</source>
        <translation>a date is not in the form YYYY-MM-DD</translation>
    </message>
    <message>
        <source>日期没有逐行递增</source>
        <translation>the dates do not rise row by row</translation>
    </message>
    <message>
        <source>缺少日期(可选择填补缺失)</source>
        <translation>days are missing (filling gaps can be chosen)</translation>
    </message>
    <message>
        <source>没有所选地区的行</source>
        <translation>no row is of the region chosen</translation>
    </message>
    <message>
        <source>表格只有表头</source>
        <translation>the table has a header but no rows</translation>
    </message>
    <message>
        <source>少于两天的数据</source>
        <translation>fewer than two days of data</translation>
    </message>
    <message>
        <source>天数太多,内存不够</source>
        <translation>too many days for the memory</translation>
    </message>
    <message>
        <source>所选的列不在表头中</source>
        <translation>a column chosen is not in the header</translation>
    </message>
    <message>
        <source>导入表格失败:第%1行%2</source>
        <translation>Table import failed: line %1: %2</translation>
    </message>
    <message>
        <source>导入表格失败:%1</source>
        <translation>Table import failed: %1</translation>
    </message>
    <message>
        <source>文件无法读取或解码</source>
        <translation>the file cannot be read or decoded</translation>
    </message>
    <message>
        <source>导入表格:选择各列</source>
        <translation>Import a table: choose the columns</translation>
    </message>
    <message>
        <source>导入成功:%1天</source>
        <translation>Import done: %1 days</translation>
    </message>
    <message>
        <source>,填补了%1处缺失</source>
        <translation>, %1 gaps filled</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>日期(YYYY-MM-DD)</source>
        <translation>Date (YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>确诊</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>治愈</source>
        <translation>Cured</translation>
    </message>
    <message>
        <source>死亡</source>
        <translation>Deaths</translation>
    </message>
    <message>
        <source>逐日数</source>
        <translation>daily</translation>
    </message>
    <message>
        <source>选中:这一列是每天的新增数,导入时逐日累加</source>
        <translation>Checked: the column holds each day&apos;s new counts, summed day by day on import</translation>
    </message>
    <message>
        <source>地区列</source>
        <translation>Region column</translation>
    </message>
    <message>
        <source>地区</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>填补缺失的天和空格(沿用前一天的值)</source>
        <translation>Fill missing days and empty cells (the day before&apos;s value carried forward)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>精细拟合也拟合疫情波及的人口比例(有效总人数N除以总人数),在右边的范围内</source>
        <translation>Refine also fits the share of the population the outbreak reaches (the effective N over the total), within the range beside it</translation>
    </message>
    <message>
        <source>有效比例</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>有效比例的拟合范围,在0到1之间,如0.01:1</source>
        <translation>The range of the share, between 0 and 1, such as 0.01:1</translation>
    </message>
    <message>
        <source>有效比例的范围有误,应在0到1之间,如0.01:1</source>
        <translation>the range of the share is wrong: it should lie between 0 and 1, such as 0.01:1</translation>
    </message>
    <message>
        <source>起始E+I的范围有误,应如1:100,且不小于0</source>
        <translation>the range of the start&apos;s E+I is wrong: it should read like 1:100, from 0 up</translation>
    </message>
    <message>
        <source>起始与有效比例只能在从第0天开始的扫描之后拟合</source>
        <translation>the start and the share can be fitted only after a sweep that began on day 0</translation>
    </message>
    <message>
        <source>起始E+I %1,有效N %2(比例%3)</source>
        <translation>start E+I %1, effective N %2 (share %3)</translation>
    </message>
    <message>
        <source>起始E+I的范围%1中没有可拟合的值:起始以%2人为步长</source>
        <translation>The range %1 of the starting E+I leaves nothing to fit: the start is fitted in steps of %2 persons</translation>
    </message>
    <message>
        <source>保存文件失败:该文件名是其他用户在共享文件夹中建立的链接,为安全起见不跟随写入</source>
        <translation>Saving failed: the name is a link that another user made in a shared folder; for safety it is not followed</translation>
    </message>
    <message>
        <source>表头的列数超过%1</source>
        <translation>the header has more than %1 columns</translation>
    </message>
    <message>
        <source>逐日数累加后超出了可表示的最大数</source>
        <translation>the daily counts add up past the largest number</translation>
    </message>
    <message>
        <source>导入已取消,数据未变</source>
        <translation>Import cancelled; the data in force are kept</translation>
    </message>
    <message>
        <source>正在读取表格的各列……</source>
        <translation>Reading the columns of the table…</translation>
    </message>
    <message>
        <source>正在导入表格……</source>
        <translation>Importing the table…</translation>
    </message>
    <message>
        <source>扫描与精细拟合怎样给每个点打分:加权误差,或把每日新增数看作服从泊松分布或负二项分布时的负对数似然;下次开始扫描时生效</source>
        <translation>How the sweep and the refinement score each point: the weighted error, or −log L with the daily new counts taken to follow a Poisson or a negative binomial law; it takes effect at the next sweep</translation>
    </message>
    <message>
        <source>误差模型</source>
        <translation>Error model</translation>
    </message>
    <message>
        <source>加权误差</source>
        <translation>Weighted</translation>
    </message>
    <message>
        <source>泊松</source>
        <translation>Poisson</translation>
    </message>
    <message>
        <source>负二项</source>
        <translation>Neg. binomial</translation>
    </message>
    <message>
        <source>似然模型下区间与预测区间的置信水平(百分数),默认95</source>
        <translation>The level of the intervals and of the prediction band under a law, in percent (95 by default)</translation>
    </message>
    <message>
        <source>置信水平%</source>
        <translation>Level %</translation>
    </message>
    <message>
        <source>有负的累计数,或逐日数累加后低于零</source>
        <translation>a cumulative count is below zero, or daily counts add up below zero</translation>
    </message>
    <message>
        <source>,含%1个负的逐日数(更正)</source>
        <translation>, %1 negative daily counts (corrections) taken</translation>
    </message>
    <message>
        <source>检验日在区间内</source>
        <translation>held-out days inside the band</translation>
    </message>
    <message>
        <source>误差</source>
        <translation>error </translation>
    </message>
    <message>
        <source>有效比例的范围%1中没有可拟合的值:有效N取四位有效数字,且至少应为%2人中的1人</source>
        <translation>The range %1 of the share leaves nothing to fit: the effective N is fitted to four significant figures and must reach one person of %2</translation>
    </message>
    <message>
        <source>精细拟合%1:%2%3→%4,评估%5次</source>
        <translation>Refinement %1: %2%3 → %4, %5 evaluations</translation>
    </message>
    <message>
        <source>负二项离散度%1</source>
        <translation>negative binomial dispersion %1</translation>
    </message>
    <message>
        <source>检验%1天:−log L %2,相对误差%3(拟合%4天的−log L %5)</source>
        <translation>held out %1 days: −log L %2, relative error %3 (fitted %4 days: −log L %5)</translation>
    </message>
    <message>
        <source>置信水平有误,应在0到100之间(不含),请检查:置信水平%</source>
        <translation>The level is wrong: it must lie between 0 and 100 (both excluded); please check: Level %</translation>
    </message>
    <message>
        <source>离散度</source>
        <translation>dispersion</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>level</translation>
    </message>
    <message>
        <source>点击切换模型图与数据图</source>
        <translation>Click to switch between the model diagram and the data chart.</translation>
    </message>
    <message>
        <source>回到到几天前,数据不能恢复</source>
        <translation>Return to the state of some days ago; the discarded days cannot be restored.</translation>
    </message>
    <message>
        <source>实线</source>
        <translation>solid</translation>
    </message>
    <message>
        <source>虚线</source>
        <translation>dashed</translation>
    </message>
    <message>
        <source>点划线</source>
        <translation>dash-dot</translation>
    </message>
    <message>
        <source>点线</source>
        <translation>dotted</translation>
    </message>
    <message>
        <source>图表选项</source>
        <translation>Figure options</translation>
    </message>
    <message>
        <source>坐标轴</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>x起点</source>
        <translation>x from</translation>
    </message>
    <message>
        <source>x终点</source>
        <translation>x to</translation>
    </message>
    <message>
        <source>x标题</source>
        <translation>x title</translation>
    </message>
    <message>
        <source>y起点</source>
        <translation>y from</translation>
    </message>
    <message>
        <source>y终点</source>
        <translation>y to</translation>
    </message>
    <message>
        <source>y标题</source>
        <translation>y title</translation>
    </message>
    <message>
        <source>曲线</source>
        <translation>Curves</translation>
    </message>
    <message>
        <source>选择曲线</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>线型</source>
        <translation>Line style</translation>
    </message>
    <message>
        <source>线宽(磅)</source>
        <translation>Width (pt)</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>标记大小(磅)</source>
        <translation>Marker size (pt)</translation>
    </message>
    <message>
        <source>颜色的名称(如red、tomato)或#rrggbb</source>
        <translation>A colour name such as red or tomato, or #rrggbb</translation>
    </message>
    <message>
        <source>按标签重建图例</source>
        <translation>Rebuild the legend from the labels</translation>
    </message>
    <message>
        <source>坐标轴的范围不是数字</source>
        <translation>An axis limit is not a number</translation>
    </message>
    <message>
        <source>不是颜色: </source>
        <translation>Not a colour: </translation>
    </message>
    <message>
        <source>绘图区的边距</source>
        <translation>Margins of the plot area</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>圆点</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>叉号</source>
        <translation>x</translation>
    </message>
    <message>
        <source>细菱形</source>
        <translation>thin diamond</translation>
    </message>
    <message>
        <source>上三角</source>
        <translation>triangle up</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>square</translation>
    </message>
    <message>
        <source>加号</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>星号</source>
        <translation>star</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>主页:回到上次更新图表时的视图</source>
        <translation>Home: back to the view of the last chart update</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>后退到上一个视图</source>
        <translation>Back to the previous view</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>前进到下一个视图</source>
        <translation>Forward to the next view</translation>
    </message>
    <message>
        <source>平移</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>平移:按住左键拖动视图,按住右键缩放视图</source>
        <translation>Pan: the left button drags the view, the right button zooms it</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>缩放到用左键画出的矩形</source>
        <translation>Zoom to the rectangle drawn with the left button</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>绘图区在图中的边距</source>
        <translation>Margins of the plot area in the figure</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>图表选项:坐标轴、曲线与图例</source>
        <translation>Figure options: axes, curves and legend</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>把图表保存为PNG、JPG或PDF</source>
        <translation>Save the figure as PNG, JPG or PDF</translation>
    </message>
    <message>
        <source>光标在数据坐标中的位置</source>
        <translation>The cursor&apos;s position in data coordinates</translation>
    </message>
    <message>
        <source>屏幕的%1倍(%2),%3 dpi</source>
        <translation>%1 × the screen (%2), %3 dpi</translation>
    </message>
    <message>
        <source>宽10厘米,%1 dpi(%2)</source>
        <translation>10 cm wide at %1 dpi (%2)</translation>
    </message>
    <message>
        <source>保存图表</source>
        <translation>Save the figure</translation>
    </message>
    <message>
        <source>图片尺寸</source>
        <translation>Figure size</translation>
    </message>
    <message>
        <source>保存的图片的像素:</source>
        <translation>Pixels of the saved figure:</translation>
    </message>
    <message>
        <source>正在运行,改动在下次重画时生效</source>
        <translation>Running: the change shows at the next redraw</translation>
    </message>
    <message>
        <source>正在运行,请先停止</source>
        <translation>Still running: stop it first</translation>
    </message>
    <message>
        <source>第0天,先按初始列重置</source>
        <translation>Day 0: reset from the Initial column first</translation>
    </message>
    <message>
        <source>推演未开始</source>
        <translation>The run did not start</translation>
    </message>
    <message>
        <source>推演天数应为整数</source>
        <translation>The days to run must be a whole number</translation>
    </message>
    <message>
        <source>推演已停止</source>
        <translation>Run stopped</translation>
    </message>
    <message>
        <source>易感人数小于0,推演停止</source>
        <translation>Susceptibles fell below 0; the run stopped</translation>
    </message>
    <message>
        <source>感染人数小于0,推演停止</source>
        <translation>Infectives fell below 0; the run stopped</translation>
    </message>
    <message>
        <source>扫描用时%1秒,预计共%2秒,已完成%3%</source>
        <translation>Sweep time %1 s of about %2 s, %3% done</translation>
    </message>
    <message>
        <source>正在运行,特征标志在结束后检查</source>
        <translation>Running: the end-of-outbreak markers are checked when the run ends</translation>
    </message>
    <message>
        <source>发病率(σ)应大于0,已重置为0.25</source>
        <translation>Onset (σ) must be above 0; reset to 0.25</translation>
    </message>
    <message>
        <source>平均潜伏期应大于0天,已重置为4天</source>
        <translation>Latency must be above 0 days; reset to 4 days</translation>
    </message>
    <message>
        <source>隔离强度(k1)已更新</source>
        <translation>Isolation (k1) updated</translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;</source>
        <translation>Text files (*.txt);;</translation>
    </message>
    <message>
        <source>启动成功</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>人数有误,请检查</source>
        <translation>A population count is wrong; please check it</translation>
    </message>
    <message>
        <source>回退天数有误:应为1到当前天数之间的整数</source>
        <translation>Days to roll back must be a whole number from 1 to the current day</translation>
    </message>
    <message>
        <source>变量</source>
        <translation>Var.</translation>
    </message>
    <message>
        <source>最优</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>High</translation>
    </message>
    <message>
        <source>仅统计的扫描完成,可在结果页绘制结果</source>
        <translation>Statistics-only sweep done: draw its results on the Results tab</translation>
    </message>
    <message>
        <source>扫描最优:%1%2 λ=%3 σ=%4 γ=%5 α=%6 k1=%7</source>
        <translation>Sweep optimum: %1%2, λ=%3 σ=%4 γ=%5 α=%6 k1=%7</translation>
    </message>
    <message>
        <source>请先在扫描变量表中添加扫描参数</source>
        <translation>Add a parameter to the sweep table first</translation>
    </message>
    <message>
        <source>扫描完成</source>
        <translation>Sweep done</translation>
    </message>
    <message>
        <source>暂停中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>已停止(扫描变量表第%1行)</source>
        <translation>Stopped (sweep table row %1)</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>当前值</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>扫描范围有误:应为冒号隔开的两个数,如0:0.5</source>
        <translation>The sweep range must be two numbers with a colon between them, such as 0:0.5</translation>
    </message>
    <message>
        <source>扫描次数有误:应为数字</source>
        <translation>The sweep count must be a number</translation>
    </message>
    <message>
        <source>扫描间隔有误:范围与间隔应为数字,且间隔不能为0</source>
        <translation>The sweep step is wrong: the range and the step must be numbers, and the step not 0</translation>
    </message>
    <message>
        <source>请先选择要删除的行</source>
        <translation>Choose the row to delete first</translation>
    </message>
    <message>
        <source>已删除第%1行</source>
        <translation>Row %1 deleted</translation>
    </message>
    <message>
        <source>拟合结果</source>
        <translation>Fit results</translation>
    </message>
    <message>
        <source>扫描与精细拟合的结果,可选中复制</source>
        <translation>What the sweep and the refinement found; select to copy</translation>
    </message>
    <message>
        <source>还没有拟合结果:请先导入数据并扫描</source>
        <translation>No fit results yet: import data and run a sweep first</translation>
    </message>
    <message>
        <source>把拟合结果与区间表复制到剪贴板,可粘贴到表格软件</source>
        <translation>Copy the results and the ranges table to the clipboard, ready to paste into a spreadsheet</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>把拟合结果与区间表保存为CSV文件</source>
        <translation>Save the results and the ranges table as a CSV file</translation>
    </message>
    <message>
        <source>导出结果</source>
        <translation>Export results</translation>
    </message>
    <message>
        <source>消息记录</source>
        <translation>Message history</translation>
    </message>
    <message>
        <source>状态栏最近200条消息及其时间</source>
        <translation>The last 200 messages of the status line, with their times</translation>
    </message>
    <message>
        <source>权重误差</source>
        <translation>weighted error</translation>
    </message>
    <message>
        <source>扫描最优点</source>
        <translation>Grid optimum</translation>
    </message>
    <message>
        <source>扫描最优点的%1</source>
        <translation>%1 at the grid optimum</translation>
    </message>
    <message>
        <source>精细拟合点</source>
        <translation>Refined point</translation>
    </message>
    <message>
        <source>精细拟合点的%1</source>
        <translation>%1 at the refined point</translation>
    </message>
    <message>
        <source>评估次数</source>
        <translation>Evaluations</translation>
    </message>
    <message>
        <source>有效N</source>
        <translation>Effective N</translation>
    </message>
    <message>
        <source>负二项离散度</source>
        <translation>Negative binomial dispersion</translation>
    </message>
    <message>
        <source>拟合天数</source>
        <translation>Days fitted</translation>
    </message>
    <message>
        <source>检验日的%1</source>
        <translation>%1 over the held-out days</translation>
    </message>
    <message>
        <source>检验日的相对误差</source>
        <translation>Relative error over the held-out days</translation>
    </message>
    <message>
        <source>拟合结果已复制到剪贴板</source>
        <translation>Fit results copied to the clipboard</translation>
    </message>
    <message>
        <source>还没有拟合结果可导出</source>
        <translation>There are no fit results to export yet</translation>
    </message>
    <message>
        <source>导出拟合结果</source>
        <translation>Export fit results</translation>
    </message>
    <message>
        <source>CSV文件 (*.csv);;所有文件 (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>未选择文件,拟合结果没有导出</source>
        <translation>No file chosen; the fit results were not exported</translation>
    </message>
    <message>
        <source>拟合结果已导出到</source>
        <translation>Fit results exported to </translation>
    </message>
    <message>
        <source>全部复制</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>纵坐标取对数刻度,小的数值也看得清</source>
        <translation>A logarithmic scale on the value axis, so that small values show too</translation>
    </message>
    <message>
        <source>对数纵坐标</source>
        <translation>Log y</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>导入…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>占总人数的比例</source>
        <translation>Share of the population</translation>
    </message>
    <message>
        <source>人数</source>
        <translation>Persons</translation>
    </message>
    <message>
        <source>没有可撤销的操作</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>已撤销回退</source>
        <translation>Rollback undone</translation>
    </message>
    <message>
        <source>已撤销应用的拟合</source>
        <translation>Applied fit undone</translation>
    </message>
    <message>
        <source>X(读数模式的光标线)</source>
        <translation>X (the readout&apos;s cursor line)</translation>
    </message>
    <message>
        <source>ΔI(模拟的每日新增确诊)</source>
        <translation>ΔI (daily new cases, simulated)</translation>
    </message>
    <message>
        <source>ΔI.(实际数据的每日新增确诊)</source>
        <translation>ΔI. (daily new cases, observed)</translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;CSV文件 (*.csv)</source>
        <translation>Text files (*.txt);;CSV files (*.csv)</translation>
    </message>
    <message>
        <source>导出参数(每日的速率与初始人群)</source>
        <translation>Save the rates of every day and the start population</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>数据文件 (*.txt *.csv *.tsv);;文本文件 (*.txt);;表格 (*.csv *.tsv);;所有文件 (*)</source>
        <translation>Data files (*.txt *.csv *.tsv);;Text files (*.txt);;Tables (*.csv *.tsv);;All files (*)</translation>
    </message>
    <message>
        <source>网格点</source>
        <translation>Grid points</translation>
    </message>
    <message>
        <source>每日参数</source>
        <translation>Daily rates</translation>
    </message>
    <message>
        <source>措施时间表</source>
        <translation>Measures timeline</translation>
    </message>
    <message>
        <source>每行一项措施:从第几天到第几天(空为到最后),改变哪个参数(λ σ γ α μ k1 k2 k3),变化为×系数或=数值;推演时逐日生效,重叠的行按表中顺序依次作用</source>
        <translation>One measure a row: from which day to which day (empty: to the end), which rate it changes (λ σ γ α μ k1 k2 k3), and the change, ×factor or =value; a run applies it on its days, and overlapping rows apply in the table&apos;s order</translation>
    </message>
    <message>
        <source>没有措施:推演按参数栏的数值进行</source>
        <translation>No measures: a run uses the rates in the fields</translation>
    </message>
    <message>
        <source>在表末添加一行措施</source>
        <translation>Add a measure at the end of the table</translation>
    </message>
    <message>
        <source>添加措施</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除选中的措施行</source>
        <translation>Delete the selected measure</translation>
    </message>
    <message>
        <source>删除措施</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>情景比较</source>
        <translation>Scenarios</translation>
    </message>
    <message>
        <source>把当前的推演连同其措施保留为一个情景,在图上与其他情景并列显示(最多8个)</source>
        <translation>Keep the current run with its measures as a scenario, drawn beside the others on the chart (at most 8)</translation>
    </message>
    <message>
        <source>保留为情景</source>
        <translation>Keep as scenario</translation>
    </message>
    <message>
        <source>把保存的参数历史文件推演后作为情景保留,不替换当前模型</source>
        <translation>Replay a saved parameter history and keep it as a scenario, without replacing the model</translation>
    </message>
    <message>
        <source>打开为情景</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>删除选中的情景</source>
        <translation>Delete the selected scenario</translation>
    </message>
    <message>
        <source>删除情景</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>各情景的结果,第一个为基准;名称可双击修改。有精细拟合的区间时,每个值后给出(低 – 高)</source>
        <translation>The outcome of each scenario, the first the baseline; double-click a name to rename it. With a refined fit&apos;s band each value is followed by (low – high)</translation>
    </message>
    <message>
        <source>还没有情景:推演后按“保留为情景”</source>
        <translation>No scenarios yet: run, then press &quot;Keep as scenario&quot;</translation>
    </message>
    <message>
        <source>在图上画出各情景的区间(需要精细拟合的区间)</source>
        <translation>Draw each scenario&apos;s band on the chart (needs a refined fit&apos;s band)</translation>
    </message>
    <message>
        <source>情景区间</source>
        <translation>Bands</translation>
    </message>
    <message>
        <source>把比较表复制到剪贴板,可粘贴到表格软件</source>
        <translation>Copy the comparison to the clipboard, to paste into a spreadsheet</translation>
    </message>
    <message>
        <source>把比较表保存为CSV文件</source>
        <translation>Save the comparison as a CSV file</translation>
    </message>
    <message>
        <source>导出比较</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>打开为情景…</source>
        <translation>Open as scenario…</translation>
    </message>
    <message>
        <source>,推演未开始</source>
        <translation>; the run did not start</translation>
    </message>
    <message>
        <source>措施时间表第%1行:起始天“%2”应为不小于1的整数</source>
        <translation>Measures timeline, row %1: the first day &quot;%2&quot; must be a whole number of at least 1</translation>
    </message>
    <message>
        <source>措施时间表第%1行:结束天“%2”应为整数,或留空表示到最后</source>
        <translation>Measures timeline, row %1: the last day &quot;%2&quot; must be a whole number, or empty for the end</translation>
    </message>
    <message>
        <source>措施时间表第%1行:结束天%2在起始天之前</source>
        <translation>Measures timeline, row %1: the last day %2 comes before the first</translation>
    </message>
    <message>
        <source>措施时间表第%1行:没有参数“%2”,可用λ σ γ α μ k1 k2 k3</source>
        <translation>Measures timeline, row %1: there is no rate &quot;%2&quot;; use λ σ γ α μ k1 k2 k3</translation>
    </message>
    <message>
        <source>措施时间表第%1行:变化“%2”应为×系数或=数值,如×0.5、=10</source>
        <translation>Measures timeline, row %1: the change &quot;%2&quot; must be ×factor or =value, such as ×0.5 or =10</translation>
    </message>
    <message>
        <source>措施时间表第%1行:“%2”不是数字</source>
        <translation>Measures timeline, row %1: &quot;%2&quot; is not a number</translation>
    </message>
    <message>
        <source>措施时间表第%1行:系数或数值%2小于0</source>
        <translation>Measures timeline, row %1: the factor or value %2 is below 0</translation>
    </message>
    <message>
        <source>措施时间表第%1行:α是比例,不能设为%2(大于1)</source>
        <translation>Measures timeline, row %1: α is a share and cannot be set to %2 (above 1)</translation>
    </message>
    <message>
        <source>措施时间表第%1行:σ不能为%2,发病率须大于0</source>
        <translation>Measures timeline, row %1: σ cannot be %2; the onset rate must stay above 0</translation>
    </message>
    <message>
        <source>措施时间表第%1行有误</source>
        <translation>Measures timeline, row %1 is wrong</translation>
    </message>
    <message>
        <source>从第几天</source>
        <translation>From day</translation>
    </message>
    <message>
        <source>到第几天</source>
        <translation>To day</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>变化</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>请先选中要删除的措施行</source>
        <translation>Select the measure to delete first</translation>
    </message>
    <message>
        <source>;推演前请改正</source>
        <translation>; correct it before a run</translation>
    </message>
    <message>
        <source>%1项措施:推演时在其天数内改变参数,参数历史逐日记录改变后的参数</source>
        <translation>%1 measure(s): a run changes the rates on their days, and the parameter history records each day&apos;s changed rates</translation>
    </message>
    <message>
        <source>未结束</source>
        <translation>not ended</translation>
    </message>
    <message>
        <source>情景</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>高峰日</source>
        <translation>Peak day</translation>
    </message>
    <message>
        <source>高峰I</source>
        <translation>Peak I</translation>
    </message>
    <message>
        <source>累计感染I&apos;</source>
        <translation>Infected I&apos;</translation>
    </message>
    <message>
        <source>死亡D</source>
        <translation>Deaths D</translation>
    </message>
    <message>
        <source>结束日</source>
        <translation>End day</translation>
    </message>
    <message>
        <source>避免感染</source>
        <translation>Infections averted</translation>
    </message>
    <message>
        <source>避免死亡</source>
        <translation>Deaths averted</translation>
    </message>
    <message>
        <source>避免比例</source>
        <translation>Share averted</translation>
    </message>
    <message>
        <source>正在运行,请先停止再保留情景</source>
        <translation>Running: stop first, then keep the scenario</translation>
    </message>
    <message>
        <source>最多保留%1个情景,请先删除一个</source>
        <translation>At most %1 scenarios are kept: delete one first</translation>
    </message>
    <message>
        <source>还没有推演:先推演再保留为情景</source>
        <translation>Nothing run yet: run first, then keep it as a scenario</translation>
    </message>
    <message>
        <source>情景%1</source>
        <translation>Scenario %1</translation>
    </message>
    <message>
        <source>已保留为情景“%1”:%2天</source>
        <translation>Kept as scenario &quot;%1&quot;: %2 days</translation>
    </message>
    <message>
        <source>正在运行,请先停止再打开情景</source>
        <translation>Running: stop first, then open the scenario</translation>
    </message>
    <message>
        <source>打开参数历史为情景</source>
        <translation>Open a parameter history as a scenario</translation>
    </message>
    <message>
        <source>参数历史无法推演,未打开为情景:</source>
        <translation>The parameter history cannot be replayed; not opened as a scenario: </translation>
    </message>
    <message>
        <source>参数历史推演在第%1天停止,文件记录到第%2天;未打开为情景</source>
        <translation>The parameter history&apos;s replay stopped on day %1, the file records %2 days; not opened as a scenario</translation>
    </message>
    <message>
        <source>已打开为情景“%1”:%2天</source>
        <translation>Opened as scenario &quot;%1&quot;: %2 days</translation>
    </message>
    <message>
        <source>请先选中要删除的情景</source>
        <translation>Select the scenario to delete first</translation>
    </message>
    <message>
        <source>已删除情景“%1”</source>
        <translation>Scenario &quot;%1&quot; deleted</translation>
    </message>
    <message>
        <source>情景名称不能为空,仍为“%1”</source>
        <translation>A scenario needs a name; it stays &quot;%1&quot;</translation>
    </message>
    <message>
        <source>基准</source>
        <translation>baseline</translation>
    </message>
    <message>
        <source>第一个为基准。区间:从拟合的%1个点推演,%2%水平</source>
        <translation>The first is the baseline. Ranges: run from the fit&apos;s %1 points, at the %2% level</translation>
    </message>
    <message>
        <source>第一个为基准。区间:从拟合容差内的%1个点推演,最低与最高</source>
        <translation>The first is the baseline. Ranges: run from the fit&apos;s %1 points within the tolerance, lowest and highest</translation>
    </message>
    <message>
        <source>第一个为基准。精细拟合并画出区间后,各值给出(低 – 高)</source>
        <translation>The first is the baseline. After a refined fit with its band, each value is followed by (low – high)</translation>
    </message>
    <message>
        <source>还没有情景可复制</source>
        <translation>No scenarios to copy yet</translation>
    </message>
    <message>
        <source>情景比较已复制到剪贴板</source>
        <translation>The scenario comparison was copied to the clipboard</translation>
    </message>
    <message>
        <source>还没有情景可导出</source>
        <translation>No scenarios to export yet</translation>
    </message>
    <message>
        <source>导出情景比较</source>
        <translation>Export the scenario comparison</translation>
    </message>
    <message>
        <source>未选择文件,情景比较没有导出</source>
        <translation>No file chosen; the scenario comparison was not exported</translation>
    </message>
    <message>
        <source>情景比较已导出到</source>
        <translation>The scenario comparison was exported to </translation>
    </message>
    <message>
        <source>区间与预测带的计算进度</source>
        <translation>How far the ranges and the band have been worked out</translation>
    </message>
    <message>
        <source>停止计算区间与预测带;拟合的最优点保留</source>
        <translation>Stop working out the ranges and the band; the fitted optimum stays</translation>
    </message>
    <message>
        <source>区间计算中……</source>
        <translation>Working out the ranges…</translation>
    </message>
    <message>
        <source>预测带计算中……</source>
        <translation>Working out the band…</translation>
    </message>
    <message>
        <source>区间未计算(已停止)</source>
        <translation>Ranges not computed (stopped)</translation>
    </message>
    <message>
        <source>预测带未计算(已停止)</source>
        <translation>Band not computed (stopped)</translation>
    </message>
    <message>
        <source>已停止:区间与预测带未计算,拟合的最优点保留</source>
        <translation>Stopped: the ranges and the band were not computed; the fitted optimum stays</translation>
    </message>
    <message>
        <source>已停止:预测带未计算,区间与拟合的最优点保留</source>
        <translation>Stopped: the band was not computed; the ranges and the fitted optimum stay</translation>
    </message>
</context>
</TS>
